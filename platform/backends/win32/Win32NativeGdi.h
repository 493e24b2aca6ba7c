// Painting with GDI: fonts made from requests by CreateFontIndirect (turned text by their
// escapement), filled rectangles, text at a point and inside a box, pictures with a transparent
// colour, and the measuring of text. All text is wide; colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/win32/Win32Scale.h"
#include "platform/core/System.h"

namespace win32 {
// A font request in the fields of the system's own.
struct TFontRequest {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::wstring face;
    auto operator<=>(const TFontRequest&) const = default;
};

enum class THorizontal { Left, Centre, Right };
enum class TVertical { Top, Centre, Bottom };

// Rows of 0x00BBGGRR pixels, top row first.
struct TPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// Draws on a device context for as long as it lives, and leaves the context's font, colours and
// clipping as it found them.
class TGdiPainter {
  public:
    explicit TGdiPainter(HDC dc);
    ~TGdiPainter();
    TGdiPainter(const TGdiPainter&) = delete;
    TGdiPainter& operator=(const TGdiPainter&) = delete;

    void Fill(const TBox& box, std::uint32_t rgb);
    // The text with its top-left reference point at x, y, turned about it by the escapement;
    // `background` fills the text's (turned) cell behind it.
    void Text(int x, int y, const std::wstring& text, const TFontRequest& font, std::uint32_t rgb,
              std::optional<std::uint32_t> background);
    // One line placed in the box and clipped to it; with `prefix`, "&" underlines the next
    // character and "&&" draws one.
    void TextIn(const TBox& box, const std::wstring& text, const TFontRequest& font,
                std::uint32_t rgb, THorizontal horizontal, TVertical vertical, bool prefix);
    // The picture with its top-left corner at x, y, pixels of the transparent colour left out.
    void Picture(int x, int y, const TPixels& picture, std::optional<std::uint32_t> transparent);

  private:
    HDC dc_;
    int saved_;
};

// The width of the text unturned, and the height of a line (ascent plus descent), in the font.
int TextWidth(const TFontRequest& font, const std::wstring& text);
int LineHeight(const TFontRequest& font);
}  // namespace win32
