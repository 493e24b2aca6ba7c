// GDI painting as the status window uses it: filled rectangles that leave out their right and
// bottom edges, text turned by a font's escapement, text placed and clipped in a box, pictures
// with a transparent colour, and the measuring of text. Drawn into a bitmap in memory and read
// back pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backends/win32/Win32NativeGdi.h"
#include "platform/backends/win32/Win32Picture.h"
#include "platform/backends/win32/Win32Screen.h"

namespace {
// At swaps red and blue from the DIB's memory order, so these constants are in 0x00BBGGRR order.
// White reads the same either way, so the raw fill in the constructor needs no swap.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Red = 0x0000FF;  // 0x00BBGGRR
constexpr std::uint32_t Maroon = 0x000080;
constexpr std::uint32_t Blue = 0xFF0000;

// The title font: bold italic, 13 pixels, as the turned title asks for it.
win32::TFontRequest TitleFont(int escapement = 0) {
    win32::TFontRequest font;
    font.height = -13;
    font.weight = FW_BOLD;
    font.italic = 1;
    // Escapement is in tenths of a degree, so 900 is the quarter turn used below.
    font.escapement = escapement;
    font.quality = PROOF_QUALITY;
    font.face = L"Times New Roman";
    return font;
}

// A bitmap in memory with a device context on it, white at first.
class TCanvasBitmap {
  public:
    // The DIB section gives a direct pointer to the pixels. Selecting it into a memory DC makes
    // GDI drawing land in bits_, and old_ is kept so it can be selected back before the bitmap is
    // deleted.
    TCanvasBitmap(int width, int height) : width_(width), height_(height) {
        const BITMAPINFO info = win32::PixelRowsInfo(width, height);
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        // The fill and At's y * width_ + x indexing both assume one 32-bit word per pixel, with
        // rows packed back to back.
        std::fill(bits_, bits_ + width * height, White);
    }
    ~TCanvasBitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    // The pixel as a colour.
    std::uint32_t At(int x, int y) const {
        // GDI may batch drawing calls, so they are flushed before bits_ is read; otherwise the
        // read could miss drawing that is still pending.
        GdiFlush();
        return win32::SwapRedBlue(bits_[y * width_ + x]);
    }
    // The smallest box around every pixel that is not white; empty when all are.
    win32::TBox Ink() const {
        // The box starts inverted (left at width_, right at 0), so the first ink pixel sets it.
        // With no ink it stays inverted, and Width is negative: a blank 20 by 20 canvas gives -20.
        win32::TBox box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (At(x, y) == White) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
        return box;
    }
    // Counts exact colour matches only, so antialiased edge pixels of text are not counted.
    int Count(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) n += At(x, y) == rgb;
        }
        return n;
    }

  private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    std::uint32_t* bits_;
};

int Width(const win32::TBox& box) {
    return box.right - box.left;
}
int Height(const win32::TBox& box) {
    return box.bottom - box.top;
}
}  // namespace

TEST(Win32Gdi, FillLeavesOutTheRightAndBottomEdges) {
    TCanvasBitmap canvas(20, 20);
    {
        win32::TGdiPainter painter(canvas.Dc());
        // The right and bottom edges are left out: columns 2 to 11 and rows 3 to 7 give 10 * 5 =
        // 50 red pixels.
        painter.Fill({2, 3, 12, 8}, Red);
        // Its width is zero (left 15, right 15), so nothing is drawn.
        painter.Fill({15, 15, 15, 19}, Black);  // empty: nothing
    }
    EXPECT_EQ(canvas.At(2, 3), Red);
    EXPECT_EQ(canvas.At(11, 7), Red);
    EXPECT_EQ(canvas.At(12, 3), White);
    EXPECT_EQ(canvas.At(2, 8), White);
    EXPECT_EQ(canvas.Count(Red), 10 * 5);
    EXPECT_EQ(canvas.Count(Black), 0);
}

TEST(Win32Gdi, EscapementTurnsTextUpwardsAboutItsReferencePoint) {
    const std::wstring title = L"Zelmar Status 1.1";
    TCanvasBitmap flat(200, 60);
    {
        win32::TGdiPainter painter(flat.Dc());
        painter.Text(10, 10, title, TitleFont(), Black, std::nullopt);
    }
    TCanvasBitmap turned(60, 200);
    {
        win32::TGdiPainter painter(turned.Dc());
        painter.Text(10, 190, title, TitleFont(900), Black, std::nullopt);
    }
    const win32::TBox across = flat.Ink();
    const win32::TBox up = turned.Ink();
    // Checks that the flat text is a long, low line before comparing the turned one against it.
    ASSERT_GT(Width(across), 3 * Height(across));
    // A quarter turn counter-clockwise: the line runs up from the reference point, and the
    // glyphs' tops face left, so the ink lies right of x and above y.
    EXPECT_GT(Height(up), 3 * Width(up));
    // The turned ink's height must match the flat ink's width within 3 pixels. The bounds below
    // allow one pixel of slack at the edges, and 6 pixels at the top.
    EXPECT_NEAR(Height(up), Width(across), 3);
    EXPECT_GE(up.left, 10 - 1);
    EXPECT_LE(up.bottom, 190 + 1);
    EXPECT_GT(up.top, 190 - Width(across) - 6);
}

TEST(Win32Gdi, BackgroundFillsTheTextCell) {
    TCanvasBitmap canvas(120, 40);
    {
        win32::TGdiPainter painter(canvas.Dc());
        painter.Text(5, 5, L"Zelmar", TitleFont(), White, Maroon);
    }
    // The background cell must match what TextWidth and LineHeight report: both of its far corners
    // are maroon, and the pixel just past its width is white.
    const int width = win32::TextWidth(TitleFont(), L"Zelmar");
    const int height = win32::LineHeight(TitleFont());
    EXPECT_EQ(canvas.At(5, 5), Maroon);
    EXPECT_EQ(canvas.At(5 + width - 1, 5 + height - 1), Maroon);
    EXPECT_EQ(canvas.At(5 + width, 5), White);
    // White glyph pixels sit inside the cell, so only more than half of it is required to be
    // maroon.
    EXPECT_GT(canvas.Count(Maroon), width * height / 2);
}

TEST(Win32Gdi, TextInABoxIsPlacedAndClipped) {
    win32::TFontRequest font = TitleFont();
    font.italic = 0;
    // Twenty Ws are much wider than the 60-pixel box, so every alignment has to clip the text. Ink
    // wider than 50 shows the text was cut off, not shrunk.
    const std::wstring text = L"WWWWWWWWWWWWWWWWWWWW";
    struct TCase {
        win32::THorizontal horizontal;
        win32::TVertical vertical;
    };
    for (const TCase c : {TCase{win32::THorizontal::Left, win32::TVertical::Top},
                          TCase{win32::THorizontal::Right, win32::TVertical::Bottom},
                          TCase{win32::THorizontal::Centre, win32::TVertical::Centre}}) {
        TCanvasBitmap canvas(300, 60);
        {
            win32::TGdiPainter painter(canvas.Dc());
            painter.TextIn({20, 10, 80, 50}, text, font, Black, c.horizontal, c.vertical, false);
        }
        const win32::TBox ink = canvas.Ink();
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 80);
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 50);
        EXPECT_GT(Width(ink), 50) << "the text fills the box's width";
    }
    // A short line sits where it is told to.
    TCanvasBitmap top(100, 60), bottom(100, 60);
    {
        win32::TGdiPainter a(top.Dc()), b(bottom.Dc());
        a.TextIn({0, 0, 100, 60}, L"x", font, Black, win32::THorizontal::Left,
                 win32::TVertical::Top, false);
        b.TextIn({0, 0, 100, 60}, L"x", font, Black, win32::THorizontal::Right,
                 win32::TVertical::Bottom, false);
    }
    // A lone "x" must fall in the box's upper-left part for Left/Top, and in its lower-right part
    // for Right/Bottom.
    EXPECT_LT(top.Ink().bottom, 30);
    EXPECT_LT(top.Ink().right, 30);
    EXPECT_GT(bottom.Ink().top, 30);
    EXPECT_GT(bottom.Ink().left, 70);
}

TEST(Win32Gdi, PrefixDrawsNoAmpersand) {
    win32::TFontRequest font = TitleFont();
    font.italic = 0;
    const auto inkWidth = [&](const std::wstring& text, bool prefix) {
        TCanvasBitmap canvas(200, 40);
        {
            win32::TGdiPainter painter(canvas.Dc());
            painter.TextIn({0, 0, 200, 40}, text, font, Black, win32::THorizontal::Left,
                           win32::TVertical::Top, prefix);
        }
        return Width(canvas.Ink());
    };
    // With prefix set, "&" is not drawn. Without prefix it is drawn and adds more than 3 pixels.
    // "&&" draws a single ampersand.
    EXPECT_NEAR(inkWidth(L"&Close", true), inkWidth(L"Close", false), 1);
    EXPECT_GT(inkWidth(L"&Close", false), inkWidth(L"Close", false) + 3);
    EXPECT_NEAR(inkWidth(L"A&&B", true), inkWidth(L"A&B", false), 1);
}

TEST(Win32Gdi, PictureLeavesItsTransparentColourOut) {
    TCanvasBitmap canvas(10, 10);
    {
        win32::TGdiPainter painter(canvas.Dc());
        painter.Fill({0, 0, 10, 10}, Blue);
        const win32::TPixels cross{3, 3, {White, Red, White, Red, Red, Red, White, Red, White}};
        // With White as the transparent colour, the cross's white corners let the blue show
        // through, so 2,2 stays blue.
        painter.Picture(2, 2, cross, White);
        // With no transparent colour, the white corners are drawn, so 6,6 turns white. Each cross
        // adds 5 red pixels, 10 in all.
        painter.Picture(6, 6, cross, std::nullopt);
    }
    EXPECT_EQ(canvas.At(2, 2), Blue);
    EXPECT_EQ(canvas.At(3, 2), Red);
    EXPECT_EQ(canvas.At(3, 3), Red);
    EXPECT_EQ(canvas.At(6, 6), White);
    EXPECT_EQ(canvas.At(7, 7), Red);
    EXPECT_EQ(canvas.Count(Red), 10);
}

TEST(Win32Gdi, TextIsMeasuredInTheRequestedFont) {
    const int zelmar = win32::TextWidth(TitleFont(), L"Zelmar");
    EXPECT_GT(zelmar, 20);
    EXPECT_GT(win32::TextWidth(TitleFont(), L"Zelmar Status"), zelmar);
    // An empty string measures zero.
    EXPECT_EQ(win32::TextWidth(TitleFont(), L""), 0);
    win32::TFontRequest big = TitleFont();
    big.height = -26;
    // Doubling the height from 13 to 26 must make the same word more than 1.5 times as wide.
    EXPECT_GT(win32::TextWidth(big, L"Zelmar"), zelmar * 3 / 2);
    const int line = win32::LineHeight(TitleFont());
    EXPECT_GE(line, 13);
    EXPECT_LT(line, 26);
    // Measuring turns nothing: a turned font measures as the flat one.
    EXPECT_EQ(win32::TextWidth(TitleFont(900), L"Zelmar"), zelmar);
}

TEST(Win32Gdi, ManyDifferentFontsDoNotRunOutOfHandles) {
    // Measures in 500 different font heights. The drawing afterwards checks that GDI can still
    // make and use a font after all of them.
    for (int height = 1; height <= 500; ++height) {
        win32::TFontRequest font = TitleFont();
        font.height = -height;
        ASSERT_GE(win32::TextWidth(font, L"x"), 0);
    }
    TCanvasBitmap canvas(100, 40);
    {
        win32::TGdiPainter painter(canvas.Dc());
        painter.Text(0, 0, L"Zelmar", TitleFont(), Black, std::nullopt);
    }
    EXPECT_GT(canvas.Count(Black), 0);
}

// The work area must be non-empty and no larger than the primary screen in either direction.
TEST(Win32Gdi, WorkAreaIsTheScreenLessItsBars) {
    const std::optional<win32::TScreenArea> area = win32::PrimaryWorkArea();
    ASSERT_TRUE(area);
    EXPECT_GT(Width(area->pixels), 0);
    EXPECT_GT(Height(area->pixels), 0);
    EXPECT_LE(Width(area->pixels), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(Height(area->pixels), GetSystemMetrics(SM_CYSCREEN));
}
