// GDI painting. Fonts are made once per request and kept: a window repaints with the same few
// fonts every time, and a font made anew for each text would cost a system call and a handle
// per draw.
#include "platform/backends/win32/Win32NativeGdi.h"

#include <windows.h>

#include <map>
#include <memory>

#include "platform/backends/win32/Win32Picture.h"

namespace win32 {
namespace {
struct TFontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;

// A program asks for a handful of fonts; a cache past this size holds requests that keep
// changing, and starts over rather than grow.
constexpr std::size_t FontCacheLimit = 32;

HFONT FontFor(const TFontRequest& request) {
    // Never destroyed: a window may paint while the static destructors run.
    static auto& fonts = *new std::map<TFontRequest, TFontHandle>;
    if (const auto it = fonts.find(request); it != fonts.end()) return it->second.get();
    if (fonts.size() >= FontCacheLimit) fonts.clear();
    LOGFONTW logFont{};
    logFont.lfHeight = request.height;
    logFont.lfWidth = request.width;
    logFont.lfEscapement = request.escapement;
    logFont.lfOrientation = request.orientation;
    logFont.lfWeight = request.weight;
    logFont.lfItalic = request.italic;
    logFont.lfUnderline = request.underline;
    logFont.lfStrikeOut = request.strikeOut;
    logFont.lfCharSet = request.charSet;
    logFont.lfOutPrecision = request.outPrecision;
    logFont.lfClipPrecision = request.clipPrecision;
    logFont.lfQuality = request.quality;
    logFont.lfPitchAndFamily = request.pitchAndFamily;
    request.face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&logFont);
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    else
        fonts.emplace(request, TFontHandle(font));
    return font;
}

// Selects the font of the request. The context gives back the one it held first, so that the
// cache never starts over under a font still selected somewhere.
void Select(HDC dc, const TFontRequest& request) {
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SelectObject(dc, FontFor(request));
}

// A context to measure text in when no window is painting.
HDC MeasuringContext() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

int Length(const std::wstring& text) {
    return static_cast<int>(text.size());
}
}  // namespace

TGdiPainter::TGdiPainter(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

TGdiPainter::~TGdiPainter() {
    RestoreDC(dc_, saved_);
}

void TGdiPainter::Fill(const TBox& box, std::uint32_t rgb) {
    if (box.right <= box.left || box.bottom <= box.top) return;
    const RECT rect{box.left, box.top, box.right, box.bottom};
    SetBkColor(dc_, rgb);
    // An opaque ExtTextOut with no text fills with the background colour, without a brush.
    ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void TGdiPainter::Text(int x, int y, const std::wstring& text, const TFontRequest& font,
                       std::uint32_t rgb, std::optional<std::uint32_t> background) {
    Select(dc_, font);
    SetTextColor(dc_, rgb);
    SetBkMode(dc_, background ? OPAQUE : TRANSPARENT);
    if (background) SetBkColor(dc_, *background);
    TextOutW(dc_, x, y, text.c_str(), Length(text));
}

void TGdiPainter::TextIn(const TBox& box, const std::wstring& text, const TFontRequest& font,
                         std::uint32_t rgb, THorizontal horizontal, TVertical vertical,
                         bool prefix) {
    Select(dc_, font);
    SetTextColor(dc_, rgb);
    SetBkMode(dc_, TRANSPARENT);
    UINT format = DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX);
    format |= horizontal == THorizontal::Left    ? DT_LEFT
              : horizontal == THorizontal::Right ? DT_RIGHT
                                                 : DT_CENTER;
    format |= vertical == TVertical::Top      ? DT_TOP
              : vertical == TVertical::Bottom ? DT_BOTTOM
                                              : DT_VCENTER;
    RECT rect{box.left, box.top, box.right, box.bottom};
    DrawTextW(dc_, text.c_str(), Length(text), &rect, format);
}

void TGdiPainter::Picture(int x, int y, const TPixels& picture,
                          std::optional<std::uint32_t> transparent) {
    if (picture.width <= 0 || picture.height <= 0) return;
    const BITMAPINFO info = PixelRowsInfo(picture.width, picture.height);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) out[i] = SwapRedBlue(picture.rgb[i]);
    const HDC source = CreateCompatibleDC(dc_);
    const HGDIOBJ old = SelectObject(source, bitmap);
    if (transparent) {
        GdiTransparentBlt(dc_, x, y, picture.width, picture.height, source, 0, 0, picture.width,
                          picture.height, *transparent);
    } else {
        BitBlt(dc_, x, y, picture.width, picture.height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

int TextWidth(const TFontRequest& font, const std::wstring& text) {
    const HDC dc = MeasuringContext();
    Select(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), Length(text), &size);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    return size.cx;
}

int LineHeight(const TFontRequest& font) {
    const HDC dc = MeasuringContext();
    Select(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    return metrics.tmHeight;
}
}  // namespace win32
