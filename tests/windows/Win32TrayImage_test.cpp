// The picture a tray icon hands the shell: the icon file's own image at the size the shell draws
// it, the small icon's size for the DPI (wine-tests.sh runs this at 96 DPI and again at 144).
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32Windows.h"

namespace {

// An icon's colour and mask bits as 32-bit pixels, top row first, and its width.
struct TIconBits {
    // Colour and mask are both read at this width and the same height, and BitsOf checks that the
    // height equals it, so a 16-pixel icon gives 256 entries in each vector.
    int width = 0;
    std::vector<DWORD> colour;
    std::vector<DWORD> mask;
};

// Copies a bitmap out as 32-bit pixels, so icons of any colour depth compare pixel for pixel.
std::vector<DWORD> Pixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for a top-down image, so row 0 of the vector is the top
    // row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
    // The screen's device context only serves GetDIBits as the context for the conversion; it is
    // released straight after.
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TIconBits BitsOf(HICON icon) {
    ICONINFO info{};
    // An icon whose parts cannot be read gives empty bits of width 0, which fails every later
    // comparison instead of reading a bad handle.
    if (!GetIconInfo(icon, &info)) return {};
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    TIconBits bits{colour.bmWidth, Pixels(info.hbmColor, colour.bmWidth, colour.bmHeight),
                   Pixels(info.hbmMask, colour.bmWidth, colour.bmHeight)};
    EXPECT_EQ(colour.bmWidth, colour.bmHeight) << "a square icon";
    // GetIconInfo hands the caller its own copies of both bitmaps, which must be deleted here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bits;
}

class TrayImage : public testing::Test {
  protected:
    void SetUp() override {
        // The window answers nothing; it is there so GetDpiForWindow and TrayImage have a window
        // whose DPI decides the size.
        owner_ = win32::CreateUtilityWindow([](UINT, WPARAM, LPARAM) { return LRESULT(0); });
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override { win32::DestroyUtilityWindow(owner_); }
    HWND owner_ = nullptr;
};

TEST_F(TrayImage, IsTheFilesOwnImageAtTheSmallIconSizeOfTheDpi) {
    // The small icon scales with DPI from 16 pixels at 96: 144 DPI gives 16 × 144 / 96 = 24.
    const std::map<UINT, int> smallIcon = {{96, 16}, {120, 20}, {144, 24}, {192, 32}};
    const UINT dpi = GetDpiForWindow(owner_);
    ASSERT_TRUE(smallIcon.count(dpi)) << "a DPI the icons have no image for: " << dpi;
    const int size = smallIcon.at(dpi);
    // Checks the table against the system's own metric, so a wrong entry fails here and not in the
    // pixel comparison.
    ASSERT_EQ(GetSystemMetricsForDpi(SM_CXSMICON, dpi), size);
    for (const char* name : {"ON", "OFF", "UNKNOWN"}) {
        const HICON shared = win32::SharedIcon(win32::ProgramInstance(), name);
        ASSERT_NE(shared, nullptr) << name;
        const TIconBits handed = BitsOf(win32::TrayImage(shared, owner_));
        EXPECT_EQ(handed.width, size) << name << " at " << dpi << " DPI";
        // The file's image of that size, not the large one shrunk or stretched.
        const std::string path = std::string(ZELMAR_RESOURCES "/icons/") + name + ".ico";
        // Widening byte by byte is right only for ASCII paths.
        const std::wstring file(path.begin(), path.end());  // ASCII
        const HICON own = static_cast<HICON>(
            LoadImageW(nullptr, file.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
        ASSERT_NE(own, nullptr) << name;
        const TIconBits expected = BitsOf(own);
        DestroyIcon(own);
        EXPECT_EQ(handed.colour, expected.colour) << name << " at " << dpi << " DPI";
        EXPECT_EQ(handed.mask, expected.mask) << name << " at " << dpi << " DPI";
        // Two calls giving the same handle show that the image is kept per icon, not loaded on
        // every call.
        EXPECT_EQ(win32::TrayImage(shared, owner_), win32::TrayImage(shared, owner_))
            << "loaded once";
    }
}

TEST_F(TrayImage, OfAnIconFromNoResourceIsTheIconItself) {
    // A 32×32 monochrome mask takes 32 rows of 4 bytes each.
    const BYTE andBits[32 * 4] = {};
    const BYTE xorBits[32 * 4] = {};
    const HICON made = CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(win32::TrayImage(made, owner_), made);
    // A null icon maps to null, with no load attempted.
    EXPECT_EQ(win32::TrayImage(nullptr, owner_), nullptr);
    DestroyIcon(made);
}

}  // namespace
