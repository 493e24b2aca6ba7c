// Lengths and pixels. The controls and their window descriptions measure in lengths, pixels at
// 96 dots per inch; a window on a display of another DPI shows each length as DPI / 96 pixels.
// A length maps to the pixel nearest its scaled value (halves upwards), and a rectangle maps edge
// by edge, so that rectangles that touch at one scale touch at every other.
#pragma once

namespace win32 {
inline constexpr int DesignDpi = 96;

// A rectangle as the controls give it.
struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TBounds&) const = default;
};

// Right and bottom edges excluded.
struct TBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const TBox&) const = default;
};

class TScale {
  public:
    explicit TScale(int dpi = DesignDpi) : dpi_(dpi > 0 ? dpi : DesignDpi) {}
    int Dpi() const { return dpi_; }
    // The scale in hundredths: 150 at 144 DPI.
    int Percent() const { return dpi_ * 100 / DesignDpi; }
    // The pixel edge of a length edge.
    int Pixels(int length) const;
    // The length edge nearest a pixel edge: the inverse of Pixels wherever the scale is 1 or more.
    int Length(int pixels) const;
    // The length unit that holds the pixel (for a point the mouse is at).
    int LengthAt(int pixel) const;
    // A font's height (or width) in pixels, for a font of that size at 96 DPI: its point size at
    // this DPI.
    int FontPixels(int height) const;
    bool operator==(const TScale&) const = default;

  private:
    int dpi_;
};

// The area of one window in lengths and its client area in pixels: the far edges of the area
// map to the far edges of the client area whatever rounding gave the window its size, so that
// what fills the control fills its window to the last pixel.
class TAreaScale {
  public:
    TAreaScale() = default;
    TAreaScale(TScale scale, int width, int height, int pixelWidth, int pixelHeight)
        : scale_(scale),
          width_(width),
          height_(height),
          pixelWidth_(pixelWidth),
          pixelHeight_(pixelHeight),
          fitted_(true) {}
    const TScale& Scale() const { return scale_; }
    int X(int x) const { return Map(x, width_, pixelWidth_); }
    int Y(int y) const { return Map(y, height_, pixelHeight_); }

  private:
    int Map(int at, int length, int pixels) const;
    TScale scale_;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool fitted_ = false;  // without an area, every length maps alike
};

// The screen's work area (the primary screen less the taskbar), in pixels and in the lengths of
// the screen's scale.
struct TScreenArea {
    TScale scale;
    TBox pixels;
    TBox Lengths() const;
};

// A top-level window's rectangle on the screen. Its size follows the window's own scale, its
// place the screen's; a window whose edge lies on an edge of the work area keeps it there to the
// pixel, so that a window put in the work area's corner sits in it at any scale.
TBox ToScreen(const TBounds& bounds, TScale window, const TScreenArea& screen);
// The rectangle in lengths of a window the system placed: the inverse of ToScreen.
TBounds FromScreen(const TBox& pixels, TScale window, const TScreenArea& screen);
}  // namespace win32
