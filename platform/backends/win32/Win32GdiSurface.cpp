// The canvas's requests in the system's terms: fonts with their face in UTF-16, colours resolved
// to RGB, pictures as rows of pixels, and lengths in the pixels of the window's scale.
#include "platform/backends/win32/Win32GdiSurface.h"

#include "platform/backend/Host.h"
#include "platform/backend/Picture.h"
#include "platform/os/win32/Win32Text.h"

namespace {
win32::TFontRequest RequestOf(const backend::TFontRequest& font) {
    win32::TFontRequest request;
    request.height = font.Height;
    request.width = font.Width;
    request.escapement = font.Escapement;
    request.orientation = font.Orientation;
    request.weight = font.Weight;
    request.italic = font.Italic;
    request.underline = font.Underline;
    request.strikeOut = font.StrikeOut;
    request.charSet = font.CharSet;
    request.outPrecision = font.OutPrecision;
    request.clipPrecision = font.ClipPrecision;
    request.quality = font.Quality;
    request.pitchAndFamily = font.PitchAndFamily;
    request.face = ToWide(font.Face);
    return request;
}

std::uint32_t RgbOf(TColor color) {
    return static_cast<std::uint32_t>(Host().ColorToRGB(color));
}
}  // namespace

win32::TBox TGdiSurface::BoxOf(const TRect& rect) const {
    return {area_.X(rect.Left), area_.Y(rect.Top), area_.X(rect.Right), area_.Y(rect.Bottom)};
}

// The font's size in points is kept: its height in pixels grows with the DPI.
win32::TFontRequest TGdiSurface::Scaled(win32::TFontRequest font) const {
    font.height = area_.Scale().FontPixels(font.height);
    font.width = area_.Scale().FontPixels(font.width);
    return font;
}

void TGdiSurface::FillRect(const TRect& rect, TColor color) {
    painter_.Fill(BoxOf(rect), RgbOf(color));
}

void TGdiSurface::DrawString(int X, int Y, const AnsiString& text,
                             const backend::TFontRequest& font, TColor color,
                             std::optional<TColor> background) {
    std::optional<std::uint32_t> behind;
    if (background) behind = RgbOf(*background);
    painter_.Text(area_.X(X), area_.Y(Y), ToWide(text), Scaled(RequestOf(font)), RgbOf(color),
                  behind);
}

void TGdiSurface::TextRect(const TRect& rect, const AnsiString& text,
                           const backend::TFontRequest& font, TColor color, TAlignment alignment,
                           TTextLayout layout, bool prefix) {
    const auto horizontal = alignment == taLeftJustify    ? win32::THorizontal::Left
                            : alignment == taRightJustify ? win32::THorizontal::Right
                                                          : win32::THorizontal::Centre;
    const auto vertical = layout == tlTop      ? win32::TVertical::Top
                          : layout == tlBottom ? win32::TVertical::Bottom
                                               : win32::TVertical::Centre;
    painter_.TextIn(BoxOf(rect), ToWide(text), Scaled(RequestOf(font)), RgbOf(color), horizontal,
                    vertical, prefix);
}

void TGdiSurface::Draw(const TRect& place,
                       const std::function<const TPicture&(int percent)>& version) {
    // The version drawn for the scale, centred where the bitmap's own picture would cover.
    const TPicture& picture = version(area_.Scale().Percent());
    win32::TPixels pixels{picture.Width(), picture.Height(), {}};
    pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            pixels.rgb.push_back(static_cast<std::uint32_t>(picture.Pixel(x, y)));
        }
    }
    const win32::TBox box = BoxOf(place);
    const std::uint32_t transparent =
        static_cast<std::uint32_t>(picture.Pixel(0, pixels.height - 1));
    painter_.Picture(box.left + (box.right - box.left - pixels.width) / 2,
                     box.top + (box.bottom - box.top - pixels.height) / 2, pixels, transparent);
}

int TextWidthIn(const backend::TFontRequest& font, const AnsiString& text) {
    return win32::TextWidth(RequestOf(font), ToWide(text));
}

int LineHeightIn(const backend::TFontRequest& font) {
    return win32::LineHeight(RequestOf(font));
}
