// What painting is made of, in the terms every backend reads: colours, rectangles, font
// requests and the placing of text.
#pragma once

#include <cstdint>

#include "platform/core/System.h"

// A colour: 0x00BBGGRR for an RGB colour, or a system colour (the high byte set, the low byte
// its index), resolved by the host's ColorToRGB.
using TColor = std::int32_t;

struct TRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    Integer Width() const { return Right - Left; }
    Integer Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(Integer left, Integer top, Integer right, Integer bottom) {
    return {left, top, right, bottom};
}

// Where a line of text sits in its box, across and down.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

namespace backend {

// A font as asked for. Height below 0 is the character height in pixels, above 0 the cell
// height; escapement turns the text counter-clockwise, in tenths of a degree; weight 400 is
// normal, 700 bold. The other fields are the system's own, passed on as they are.
struct TFontRequest {
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int32_t Escapement = 0;
    std::int32_t Orientation = 0;
    std::int32_t Weight = 0;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t CharSet = 0;
    std::uint8_t OutPrecision = 0;
    std::uint8_t ClipPrecision = 0;
    std::uint8_t Quality = 0;
    std::uint8_t PitchAndFamily = 0;
    AnsiString Face;
    bool operator==(const TFontRequest&) const = default;
};

}  // namespace backend
