// The controls' drawing through GDI as the status window uses it: filled rectangles that leave
// out their right and bottom edges, text turned by a font's escapement, text placed and clipped
// in a box, pictures with a transparent colour, all of it at the scale of the window's DPI, and
// the measuring of text. Drawn into a bitmap in memory and read back pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/backend/Host.h"
#include "platform/backend/Toolkit.h"
#include "platform/backends/win32/Win32GdiSurface.h"
#include "platform/backends/win32/Win32Picture.h"
#include "platform/backends/win32/Win32Screen.h"

namespace {
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Red = 0x0000FF;  // 0x00BBGGRR
constexpr TColor Maroon = 0x000080;
constexpr TColor Blue = 0xFF0000;

// The title font: bold italic, 13 pixels, as the turned title asks for it.
backend::TFontRequest TitleFont(int escapement = 0) {
    backend::TFontRequest font;
    font.Height = -13;
    font.Weight = FW_BOLD;
    font.Italic = true;
    font.Escapement = escapement;
    font.Quality = PROOF_QUALITY;
    font.Face = "Times New Roman";
    return font;
}

// A bitmap in memory with a device context on it, white at first.
class TCanvasBitmap {
  public:
    TCanvasBitmap(int width, int height) : width_(width), height_(height) {
        const BITMAPINFO info = win32::PixelRowsInfo(width, height);
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
        std::fill(bits_, bits_ + width * height, White);
    }
    ~TCanvasBitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    TColor At(int x, int y) const {
        GdiFlush();
        return static_cast<TColor>(win32::SwapRedBlue(bits_[y * width_ + x]));
    }
    // The smallest box around every pixel that is not white; empty when all are.
    win32::TBox Ink() const {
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
    int Count(TColor color) const {
        int n = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) n += At(x, y) == color;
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

// Three by three pixels, given row by row.
class TSmallPicture : public TPicture {
  public:
    explicit TSmallPicture(std::vector<TColor> pixels) : pixels_(std::move(pixels)) {}
    int Width() const override { return 3; }
    int Height() const override { return 3; }
    TColor Pixel(int X, int Y) const override { return pixels_[Y * 3 + X]; }

  private:
    std::vector<TColor> pixels_;
};

int Width(const win32::TBox& box) {
    return box.right - box.left;
}
int Height(const win32::TBox& box) {
    return box.bottom - box.top;
}

// The application as the surface asks it for colours; the tests draw in RGB colours only.
class TRgbHost : public THost {
  public:
    HWND Handle() override { return nullptr; }
    AnsiString Title() override { return {}; }
    bool Terminated() override { return false; }
    void Terminate() override {}
    void Dispatch(const std::function<void()>& f) override { f(); }
    Integer ColorToRGB(Integer color) override { return color; }
};

class Win32GdiSurface : public testing::Test {
    TRgbHost host_;
    TOverride<THost*> installed_{HostSeam(), &host_};
};
}  // namespace

TEST_F(Win32GdiSurface, FillLeavesOutTheRightAndBottomEdges) {
    TCanvasBitmap canvas(20, 20);
    {
        TGdiSurface surface(canvas.Dc());
        surface.FillRect(Rect(2, 3, 12, 8), Red);
        surface.FillRect(Rect(15, 15, 15, 19), Black);  // empty: nothing
    }
    EXPECT_EQ(canvas.At(2, 3), Red);
    EXPECT_EQ(canvas.At(11, 7), Red);
    EXPECT_EQ(canvas.At(12, 3), White);
    EXPECT_EQ(canvas.At(2, 8), White);
    EXPECT_EQ(canvas.Count(Red), 10 * 5);
    EXPECT_EQ(canvas.Count(Black), 0);
}

TEST_F(Win32GdiSurface, EscapementTurnsTextUpwardsAboutItsReferencePoint) {
    const AnsiString title = "Zelmar Status 1.1";
    TCanvasBitmap flat(200, 60);
    {
        TGdiSurface surface(flat.Dc());
        surface.DrawString(10, 10, title, TitleFont(), Black, std::nullopt);
    }
    TCanvasBitmap turned(60, 200);
    {
        TGdiSurface surface(turned.Dc());
        surface.DrawString(10, 190, title, TitleFont(900), Black, std::nullopt);
    }
    const win32::TBox across = flat.Ink();
    const win32::TBox up = turned.Ink();
    ASSERT_GT(Width(across), 3 * Height(across));
    // A quarter turn counter-clockwise: the line runs up from the reference point, and the
    // glyphs' tops face left, so the ink lies right of x and above y.
    EXPECT_GT(Height(up), 3 * Width(up));
    EXPECT_NEAR(Height(up), Width(across), 3);
    EXPECT_GE(up.left, 10 - 1);
    EXPECT_LE(up.bottom, 190 + 1);
    EXPECT_GT(up.top, 190 - Width(across) - 6);
}

TEST_F(Win32GdiSurface, BackgroundFillsTheTextCell) {
    TCanvasBitmap canvas(120, 40);
    {
        TGdiSurface surface(canvas.Dc());
        surface.DrawString(5, 5, "Zelmar", TitleFont(), White, Maroon);
    }
    const int width = Toolkit().TextWidth(TitleFont(), "Zelmar");
    const int height = Toolkit().LineHeight(TitleFont());
    EXPECT_EQ(canvas.At(5, 5), Maroon);
    EXPECT_EQ(canvas.At(5 + width - 1, 5 + height - 1), Maroon);
    EXPECT_EQ(canvas.At(5 + width, 5), White);
    EXPECT_GT(canvas.Count(Maroon), width * height / 2);
}

TEST_F(Win32GdiSurface, TextInABoxIsPlacedAndClipped) {
    backend::TFontRequest font = TitleFont();
    font.Italic = false;
    const AnsiString text = "WWWWWWWWWWWWWWWWWWWW";
    struct TCase {
        TAlignment alignment;
        TTextLayout layout;
    };
    for (const TCase c : {TCase{taLeftJustify, tlTop}, TCase{taRightJustify, tlBottom},
                          TCase{taCenter, tlCenter}}) {
        TCanvasBitmap canvas(300, 60);
        {
            TGdiSurface surface(canvas.Dc());
            surface.TextRect(Rect(20, 10, 80, 50), text, font, Black, c.alignment, c.layout, false);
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
        TGdiSurface a(top.Dc()), b(bottom.Dc());
        a.TextRect(Rect(0, 0, 100, 60), "x", font, Black, taLeftJustify, tlTop, false);
        b.TextRect(Rect(0, 0, 100, 60), "x", font, Black, taRightJustify, tlBottom, false);
    }
    EXPECT_LT(top.Ink().bottom, 30);
    EXPECT_LT(top.Ink().right, 30);
    EXPECT_GT(bottom.Ink().top, 30);
    EXPECT_GT(bottom.Ink().left, 70);
}

TEST_F(Win32GdiSurface, PrefixDrawsNoAmpersand) {
    backend::TFontRequest font = TitleFont();
    font.Italic = false;
    const auto inkWidth = [&](const AnsiString& text, bool prefix) {
        TCanvasBitmap canvas(200, 40);
        {
            TGdiSurface surface(canvas.Dc());
            surface.TextRect(Rect(0, 0, 200, 40), text, font, Black, taLeftJustify, tlTop, prefix);
        }
        return Width(canvas.Ink());
    };
    EXPECT_NEAR(inkWidth("&Close", true), inkWidth("Close", false), 1);
    EXPECT_GT(inkWidth("&Close", false), inkWidth("Close", false) + 3);
    EXPECT_NEAR(inkWidth("A&&B", true), inkWidth("A&B", false), 1);
}

TEST_F(Win32GdiSurface, PictureLeavesItsBottomLeftColourOutAndIsCentred) {
    const TSmallPicture cross({White, Red, White, Red, Red, Red, White, Red, White});
    const TSmallPicture corners({White, Red, White, Red, Red, Red, Red, Red, White});
    TCanvasBitmap canvas(10, 10);
    {
        TGdiSurface surface(canvas.Dc());
        surface.FillRect(Rect(0, 0, 10, 10), Blue);
        surface.Draw(Rect(2, 2, 5, 5), [&](int) -> const TPicture& { return cross; });
        // Centred in a place of 5 by 5: from 6, 6.
        surface.Draw(Rect(5, 5, 10, 10), [&](int) -> const TPicture& { return corners; });
    }
    EXPECT_EQ(canvas.At(2, 2), Blue);
    EXPECT_EQ(canvas.At(3, 2), Red);
    EXPECT_EQ(canvas.At(3, 3), Red);
    EXPECT_EQ(canvas.Count(Red), 5);
    EXPECT_EQ(canvas.At(6, 6), White);
    EXPECT_EQ(canvas.At(7, 7), Blue);
    EXPECT_EQ(canvas.At(8, 8), White);
    EXPECT_EQ(canvas.Count(White), 3);
}

// A window at 150 %: its lengths, its fonts and its pictures are drawn for that scale.
TEST_F(Win32GdiSurface, AWindowAtAnotherDpiIsDrawnAtItsScale) {
    const win32::TAreaScale area(win32::TScale(144), 100, 40, 151, 61);
    const auto inkWidth = [&](const win32::TAreaScale& scale) {
        TCanvasBitmap canvas(300, 80);
        {
            TGdiSurface surface(canvas.Dc(), scale);
            surface.DrawString(0, 0, "Zelmar", TitleFont(), Black, std::nullopt);
        }
        return Width(canvas.Ink());
    };
    const int at96 = inkWidth({});
    // The font keeps its point size: 13 pixels become 20.
    EXPECT_GT(inkWidth(area), at96 * 4 / 3);
    EXPECT_LT(inkWidth(area), at96 * 5 / 3);

    TCanvasBitmap canvas(160, 70);
    const TSmallPicture dot({Red, Red, Red, Red, Black, Red, Red, Red, Red});
    std::vector<int> asked;
    {
        TGdiSurface surface(canvas.Dc(), area);
        surface.FillRect(Rect(0, 0, 100, 40), Blue);
        surface.Draw(Rect(10, 10, 12, 12), [&](int percent) -> const TPicture& {
            asked.push_back(percent);
            return dot;
        });
    }
    // The area's far edges are the window's last pixels.
    EXPECT_EQ(canvas.Count(Blue) + canvas.Count(Black), 151 * 61);
    EXPECT_EQ(asked, std::vector<int>{150});
    // 10 to 12 is 15 to 18 in pixels: the picture of 3 fills it, its middle at 16, 16.
    EXPECT_EQ(canvas.At(16, 16), Black);
}

TEST_F(Win32GdiSurface, TextIsMeasuredInTheRequestedFont) {
    const int zelmar = Toolkit().TextWidth(TitleFont(), "Zelmar");
    EXPECT_GT(zelmar, 20);
    EXPECT_GT(Toolkit().TextWidth(TitleFont(), "Zelmar Status"), zelmar);
    EXPECT_EQ(Toolkit().TextWidth(TitleFont(), ""), 0);
    backend::TFontRequest big = TitleFont();
    big.Height = -26;
    EXPECT_GT(Toolkit().TextWidth(big, "Zelmar"), zelmar * 3 / 2);
    const int line = Toolkit().LineHeight(TitleFont());
    EXPECT_GE(line, 13);
    EXPECT_LT(line, 26);
    // Measuring turns nothing: a turned font measures as the flat one.
    EXPECT_EQ(Toolkit().TextWidth(TitleFont(900), "Zelmar"), zelmar);
}

TEST_F(Win32GdiSurface, ManyDifferentFontsDoNotRunOutOfHandles) {
    for (int height = 1; height <= 500; ++height) {
        backend::TFontRequest font = TitleFont();
        font.Height = -height;
        ASSERT_GE(Toolkit().TextWidth(font, "x"), 0);
    }
    TCanvasBitmap canvas(100, 40);
    {
        TGdiSurface surface(canvas.Dc());
        surface.DrawString(0, 0, "Zelmar", TitleFont(), Black, std::nullopt);
    }
    EXPECT_GT(canvas.Count(Black), 0);
}

TEST(Win32Screen, WorkAreaIsTheScreenLessItsBars) {
    const std::optional<win32::TScreenArea> area = win32::PrimaryWorkArea();
    ASSERT_TRUE(area);
    EXPECT_GT(Width(area->pixels), 0);
    EXPECT_GT(Height(area->pixels), 0);
    EXPECT_LE(Width(area->pixels), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(Height(area->pixels), GetSystemMetrics(SM_CYSCREEN));
}
