// The GDI and screen subset of Win32 that the units call: rectangles, logical fonts and their
// handles, and the desktop's work area.
#pragma once

#include <cstring>
#include <functional>

#include "platform/backend/Drawing.h"
#include "platform/core/Seam.h"
#include "platform/core/System.h"

using RECT = TRect;

// Moves every edge inwards by dx and dy (outwards for negative values).
inline void InflateRect(TRect& rect, int dx, int dy) {
    rect.Left -= dx;
    rect.Top -= dy;
    rect.Right += dx;
    rect.Bottom += dy;
}

inline constexpr int LF_FACESIZE = 32;

// A font request. lfHeight below 0 is the character height in pixels; lfEscapement turns the
// text counter-clockwise, in tenths of a degree.
struct LOGFONT {
    std::int32_t lfHeight;
    std::int32_t lfWidth;
    std::int32_t lfEscapement;
    std::int32_t lfOrientation;
    std::int32_t lfWeight;
    Byte lfItalic;
    Byte lfUnderline;
    Byte lfStrikeOut;
    Byte lfCharSet;
    Byte lfOutPrecision;
    Byte lfClipPrecision;
    Byte lfQuality;
    Byte lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONT) == 60, "the units read a logical font as 60 bytes");

// The request in the terms of the backends.
inline backend::TFontRequest FontRequestOf(const LOGFONT& font) {
    return {
        font.lfHeight,         font.lfWidth,
        font.lfEscapement,     font.lfOrientation,
        font.lfWeight,         font.lfItalic != 0,
        font.lfUnderline != 0, font.lfStrikeOut != 0,
        font.lfCharSet,        font.lfOutPrecision,
        font.lfClipPrecision,  font.lfQuality,
        font.lfPitchAndFamily, AnsiString(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE))};
}

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr Byte ANSI_CHARSET = 0;
inline constexpr Byte DEFAULT_CHARSET = 1;
inline constexpr Byte SYMBOL_CHARSET = 2;
inline constexpr Byte OEM_CHARSET = 255;
inline constexpr Byte PROOF_QUALITY = 2;
inline constexpr Byte DEFAULT_PITCH = 0;
inline constexpr Byte FIXED_PITCH = 1;
inline constexpr Byte VARIABLE_PITCH = 2;

// A font handle made from the request; the caller owns it and frees it with DeleteObject.
HFONT CreateFontIndirect(const LOGFONT* logFont);
// Copies the request behind a font handle into `buffer` (at most `size` bytes); answers the
// bytes copied, 0 for an unknown handle.
int GetObject(HFONT font, int size, void* buffer);
// Frees a font handle; FALSE for an unknown or already freed one.
BOOL DeleteObject(HFONT font);

// The request behind any live font handle, the layer's own included; nullptr when unknown.
const LOGFONT* FontHandleRequest(HFONT font);
// Told of each font CreateFontIndirect makes (made) and DeleteObject frees (!made), where a test
// follows the fonts a paint uses; none installed: nobody is told.
using TFontWatch = std::function<void(HFONT font, bool made)>;
TSeam<TFontWatch>& FontWatchSeam();
// A font handle of the layer itself (a TFont's), of which FontWatchSeam is not told; freed with
// FreeFontHandle.
HFONT NewFontHandle(const LOGFONT& logFont);
void FreeFontHandle(HFONT font);

inline constexpr UINT SPI_GETWORKAREA = 0x0030;

// SPI_GETWORKAREA fills the TRect at `param` with the primary screen's work area (the screen
// less the panels and docks that reserve space; a test sets it in WorkAreaSeam). Other actions
// answer FALSE.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);
