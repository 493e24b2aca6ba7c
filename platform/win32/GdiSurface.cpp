// The canvas's requests in the system's terms: fonts with their face in UTF-16, colours resolved
// to RGB, pictures as rows of pixels.
#include "platform/win32/GdiSurface.h"

#include <cstring>

#include "platform/win32/Text.h"

namespace {
// Copies each LOGFONT field one to one. Only the face name changes form, from the layer's text to
// UTF-16.
win32::TFontRequest RequestOf(const LOGFONT& font) {
    win32::TFontRequest request;
    request.height = font.lfHeight;
    request.width = font.lfWidth;
    request.escapement = font.lfEscapement;
    request.orientation = font.lfOrientation;
    request.weight = font.lfWeight;
    request.italic = font.lfItalic;
    request.underline = font.lfUnderline;
    request.strikeOut = font.lfStrikeOut;
    request.charSet = font.lfCharSet;
    request.outPrecision = font.lfOutPrecision;
    request.clipPrecision = font.lfClipPrecision;
    request.quality = font.lfQuality;
    request.pitchAndFamily = font.lfPitchAndFamily;
    // A face name may fill all LF_FACESIZE characters with no terminator, so strnlen bounds the
    // copy.
    request.face = ToWide(AnsiString(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
    return request;
}

// Keeps the four edges as they are; right and bottom are not turned into a width and height.
win32::TBox BoxOf(const TRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// Goes through ColorToRGB and is then reinterpreted as an unsigned 32-bit value for the painter.
std::uint32_t RgbOf(TColor color) {
    return static_cast<std::uint32_t>(ColorToRGB(color));
}
}  // namespace

void TGdiSurface::FillRect(const TRect& rect, TColor color) {
    painter_.Fill(BoxOf(rect), RgbOf(color));
}

void TGdiSurface::TextOut(int X, int Y, const AnsiString& text, const LOGFONT& font, TColor color,
                          std::optional<TColor> background) {
    // Without a background, behind stays empty and is passed on empty.
    std::optional<std::uint32_t> behind;
    if (background) behind = RgbOf(*background);
    painter_.Text(X, Y, ToWide(text), RequestOf(font), RgbOf(color), behind);
}

void TGdiSurface::TextRect(const TRect& rect, const AnsiString& text, const LOGFONT& font,
                           TColor color, TAlignment alignment, TTextLayout layout, bool prefix) {
    // Any alignment other than taLeftJustify or taRightJustify centres. Likewise, any layout other
    // than tlTop or tlBottom centres.
    const auto horizontal = alignment == taLeftJustify    ? win32::THorizontal::Left
                            : alignment == taRightJustify ? win32::THorizontal::Right
                                                          : win32::THorizontal::Centre;
    const auto vertical = layout == tlTop      ? win32::TVertical::Top
                          : layout == tlBottom ? win32::TVertical::Bottom
                                               : win32::TVertical::Centre;
    painter_.TextIn(BoxOf(rect), ToWide(text), RequestOf(font), RgbOf(color), horizontal, vertical,
                    prefix);
}

// An empty bitmap draws nothing. Otherwise the pixels are copied row by row, so pixel (x, y) lands
// at index y * width + x. In a 3 by 2 bitmap, (1, 1) is entry 4 of 6.
void TGdiSurface::Draw(int X, int Y, const TBitmap& bitmap) {
    if (bitmap.Empty()) return;
    win32::TPixels pixels{bitmap.Width(), bitmap.Height(), {}};
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            pixels.rgb.push_back(static_cast<std::uint32_t>(bitmap.Pixel(x, y)));
        }
    }
    // The transparent colour goes to the painter raw, not through ColorToRGB as the other colours
    // do.
    painter_.Picture(X, Y, pixels, static_cast<std::uint32_t>(bitmap.TransparentColor()));
}

// Measures with the same font request and text conversion that drawing uses, so widths match what
// is drawn.
int TextWidthIn(const LOGFONT& font, const AnsiString& text) {
    return win32::TextWidth(RequestOf(font), ToWide(text));
}

// Uses the same font request as drawing, so line height matches drawn text.
int LineHeightIn(const LOGFONT& font) {
    return win32::LineHeight(RequestOf(font));
}
