// The canvas's requests in GDI's terms: fonts made from the requests by CreateFontIndirect,
// colours resolved to RGB, pictures copied into a bitmap, lengths in the pixels of the window's
// scale; and the measuring of text. Fonts are made once per request and kept: a window repaints
// with the same few fonts every time, and a font made anew for each text would cost a system
// call and a handle per draw.
#include "platform/backends/win32/Win32GdiSurface.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "platform/backend/Host.h"
#include "platform/backends/win32/Win32Picture.h"
#include "platform/backends/win32/Win32Toolkit.h"
#include "platform/os/win32/Win32Text.h"

namespace {
// The font of the request at the scale: its size in points is kept, so its height in pixels
// grows with the DPI.
LOGFONTW LogFontOf(const backend::TFontRequest& font, const win32::TScale& scale) {
    LOGFONTW logFont{};
    logFont.lfHeight = scale.FontPixels(font.Height);
    logFont.lfWidth = scale.FontPixels(font.Width);
    logFont.lfEscapement = font.Escapement;
    logFont.lfOrientation = font.Orientation;
    logFont.lfWeight = font.Weight;
    logFont.lfItalic = font.Italic;
    logFont.lfUnderline = font.Underline;
    logFont.lfStrikeOut = font.StrikeOut;
    logFont.lfCharSet = font.CharSet;
    logFont.lfOutPrecision = font.OutPrecision;
    logFont.lfClipPrecision = font.ClipPrecision;
    logFont.lfQuality = font.Quality;
    logFont.lfPitchAndFamily = font.PitchAndFamily;
    ToWide(font.Face).copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return logFont;
}

// Two fonts are the same when their bytes are: LOGFONTW has no padding, and LogFontOf leaves the
// face's unused characters zero.
static_assert(sizeof(LOGFONTW) == 5 * sizeof(LONG) + 8 + LF_FACESIZE * sizeof(WCHAR));
struct TLogFontOrder {
    bool operator()(const LOGFONTW& a, const LOGFONTW& b) const {
        return std::memcmp(&a, &b, sizeof a) < 0;
    }
};

struct TFontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;

// A program asks for a handful of fonts; a cache past this size holds requests that keep
// changing, and starts over rather than grow.
constexpr std::size_t FontCacheLimit = 32;

HFONT FontFor(const LOGFONTW& logFont) {
    // Never destroyed: a window may paint while the static destructors run.
    static auto& fonts = *new std::map<LOGFONTW, TFontHandle, TLogFontOrder>;
    if (const auto it = fonts.find(logFont); it != fonts.end()) return it->second.get();
    if (fonts.size() >= FontCacheLimit) fonts.clear();
    HFONT font = CreateFontIndirectW(&logFont);
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    else
        fonts.emplace(logFont, TFontHandle(font));
    return font;
}

// Selects the font. The context gives back the one it held first, so that the cache never starts
// over under a font still selected somewhere.
void Select(HDC dc, const LOGFONTW& logFont) {
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SelectObject(dc, FontFor(logFont));
}

// A context to measure text in when no window is painting.
HDC MeasuringContext() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

int Length(const std::wstring& text) {
    return static_cast<int>(text.size());
}

COLORREF RgbOf(TColor color) {
    return static_cast<COLORREF>(Host().ColorToRGB(color));
}
}  // namespace

TGdiSurface::TGdiSurface(HDC dc, const win32::TAreaScale& area)
    : dc_(dc), saved_(SaveDC(dc)), area_(area) {
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

TGdiSurface::~TGdiSurface() {
    RestoreDC(dc_, saved_);
}

win32::TBox TGdiSurface::BoxOf(const TRect& rect) const {
    return {area_.X(rect.Left), area_.Y(rect.Top), area_.X(rect.Right), area_.Y(rect.Bottom)};
}

void TGdiSurface::FillRect(const TRect& rect, TColor color) {
    const win32::TBox box = BoxOf(rect);
    if (box.right <= box.left || box.bottom <= box.top) return;
    const RECT pixels{box.left, box.top, box.right, box.bottom};
    SetBkColor(dc_, RgbOf(color));
    // An opaque ExtTextOut with no text fills with the background colour, without a brush.
    ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &pixels, nullptr, 0, nullptr);
}

void TGdiSurface::DrawString(int X, int Y, const AnsiString& text,
                             const backend::TFontRequest& font, TColor color,
                             std::optional<TColor> background) {
    Select(dc_, LogFontOf(font, area_.Scale()));
    SetTextColor(dc_, RgbOf(color));
    SetBkMode(dc_, background ? OPAQUE : TRANSPARENT);
    if (background) SetBkColor(dc_, RgbOf(*background));
    const std::wstring wide = ToWide(text);
    TextOutW(dc_, area_.X(X), area_.Y(Y), wide.c_str(), Length(wide));
}

void TGdiSurface::TextRect(const TRect& rect, const AnsiString& text,
                           const backend::TFontRequest& font, TColor color, TAlignment alignment,
                           TTextLayout layout, bool prefix) {
    Select(dc_, LogFontOf(font, area_.Scale()));
    SetTextColor(dc_, RgbOf(color));
    SetBkMode(dc_, TRANSPARENT);
    UINT format = DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX);
    format |= alignment == taLeftJustify    ? DT_LEFT
              : alignment == taRightJustify ? DT_RIGHT
                                            : DT_CENTER;
    format |= layout == tlTop ? DT_TOP : layout == tlBottom ? DT_BOTTOM : DT_VCENTER;
    const win32::TBox box = BoxOf(rect);
    RECT pixels{box.left, box.top, box.right, box.bottom};
    const std::wstring wide = ToWide(text);
    DrawTextW(dc_, wide.c_str(), Length(wide), &pixels, format);
}

void TGdiSurface::Draw(const TRect& place,
                       const std::function<const TPicture&(int percent)>& version) {
    // The version drawn for the scale, centred where the bitmap's own picture would cover.
    const TPicture& picture = version(area_.Scale().Percent());
    const int width = picture.Width();
    const int height = picture.Height();
    if (width <= 0 || height <= 0) return;
    const BITMAPINFO info = win32::PixelRowsInfo(width, height);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) *out++ = win32::SwapRedBlue(picture.Pixel(x, y));
    }
    const win32::TBox box = BoxOf(place);
    const HDC source = CreateCompatibleDC(dc_);
    const HGDIOBJ old = SelectObject(source, bitmap);
    GdiTransparentBlt(dc_, box.left + (box.right - box.left - width) / 2,
                      box.top + (box.bottom - box.top - height) / 2, width, height, source, 0, 0,
                      width, height, static_cast<COLORREF>(picture.Pixel(0, height - 1)));
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

int TWin32Toolkit::TextWidth(const backend::TFontRequest& font, const AnsiString& text) {
    const HDC dc = MeasuringContext();
    Select(dc, LogFontOf(font, win32::TScale()));
    const std::wstring wide = ToWide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), Length(wide), &size);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    return size.cx;
}

int TWin32Toolkit::LineHeight(const backend::TFontRequest& font) {
    const HDC dc = MeasuringContext();
    Select(dc, LogFontOf(font, win32::TScale()));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    return metrics.tmHeight;
}
