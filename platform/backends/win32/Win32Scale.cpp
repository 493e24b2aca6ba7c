// Lengths to pixels and back, in whole numbers: a scale is a DPI over 96, and every rounding is
// worked out exactly, for negative places too (a window left of the primary screen).
#include "platform/backends/win32/Win32Scale.h"

#include <algorithm>
#include <cstdint>

namespace win32 {
namespace {
using Wide = std::int64_t;

// Division rounding towards minus infinity, and towards plus infinity.
int FloorDiv(Wide a, Wide b) {
    const Wide q = a / b;
    return static_cast<int>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
}
int CeilDiv(Wide a, Wide b) {
    return -FloorDiv(-a, b);
}
}  // namespace

int TScale::Pixels(int length) const {
    // floor(length * dpi / 96 + 1/2)
    return FloorDiv(2 * Wide{length} * dpi_ + DesignDpi, 2 * DesignDpi);
}

int TScale::Length(int pixels) const {
    // floor(pixels * 96 / dpi + 1/2)
    return FloorDiv(2 * Wide{pixels} * DesignDpi + dpi_, 2 * Wide{dpi_});
}

int TScale::LengthAt(int pixel) const {
    // The greatest length whose edge Pixels(length) is at or before the pixel.
    return CeilDiv(Wide{pixel} * DesignDpi + DesignDpi / 2, dpi_) - 1;
}

int TScale::FontPixels(int height) const {
    // Halves away from zero, as the system's MulDiv rounds: a negative height is a character
    // height, a positive one a cell height, and either keeps its sign.
    const int magnitude = Pixels(height < 0 ? -height : height);
    return height < 0 ? -magnitude : magnitude;
}

int TAreaScale::Map(int at, int length, int pixels) const {
    if (!fitted_) return scale_.Pixels(at);
    if (at < length) return std::min(scale_.Pixels(at), pixels);
    return pixels + scale_.Pixels(at - length);
}

TBox TScreenArea::Lengths() const {
    return {scale.Length(pixels.left), scale.Length(pixels.top), scale.Length(pixels.right),
            scale.Length(pixels.bottom)};
}

namespace {
// One axis of a top-level window: its first pixel edge, from its edges in lengths and its size in
// pixels.
int PlaceOnScreen(int first, int last, int size, int areaFirst, int areaLast, int pixelFirst,
                  int pixelLast, const TScale& screen) {
    if (first == areaFirst) return pixelFirst;
    if (last == areaLast) return pixelLast - size;
    return screen.Pixels(first);
}

int PlaceInLengths(int first, int last, int size, int areaFirst, int areaLast, int pixelFirst,
                   int pixelLast, const TScale& screen) {
    if (first == pixelFirst) return areaFirst;
    if (last == pixelLast) return areaLast - size;
    return screen.Length(first);
}
}  // namespace

TBox ToScreen(const TBounds& bounds, TScale window, const TScreenArea& screen) {
    const TBox area = screen.Lengths();
    const TBox& pixels = screen.pixels;
    const int width = window.Pixels(bounds.width);
    const int height = window.Pixels(bounds.height);
    const int left = PlaceOnScreen(bounds.left, bounds.left + bounds.width, width, area.left,
                                   area.right, pixels.left, pixels.right, screen.scale);
    const int top = PlaceOnScreen(bounds.top, bounds.top + bounds.height, height, area.top,
                                  area.bottom, pixels.top, pixels.bottom, screen.scale);
    return {left, top, left + width, top + height};
}

TBounds FromScreen(const TBox& placed, TScale window, const TScreenArea& screen) {
    const TBox area = screen.Lengths();
    const TBox& pixels = screen.pixels;
    const int width = window.Length(placed.right - placed.left);
    const int height = window.Length(placed.bottom - placed.top);
    return {PlaceInLengths(placed.left, placed.right, width, area.left, area.right, pixels.left,
                           pixels.right, screen.scale),
            PlaceInLengths(placed.top, placed.bottom, height, area.top, area.bottom, pixels.top,
                           pixels.bottom, screen.scale),
            width, height};
}
}  // namespace win32
