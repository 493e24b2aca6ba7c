// The controls' bitmaps on Windows: decoded by GDI into pixels the canvas can read and draw.
#include "platform/backends/win32/Win32Picture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/win32/Win32Toolkit.h"

namespace {
// Rows of 0x00BBGGRR pixels, top row first.
struct TPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// The pixels of a BMP file's bytes; nothing when they hold no picture.
std::optional<TPixels> DecodeBitmapFile(const std::string& bytes) {
    BITMAPFILEHEADER file;
    // Both headers must fit before either is read; the info header is read where it lies, straight
    // after the file header.
    if (bytes.size() < sizeof(file) + sizeof(BITMAPINFOHEADER)) return std::nullopt;
    std::memcpy(&file, bytes.data(), sizeof(file));
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + sizeof(file));
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Rejects a wrong type field, a pixel offset at or past the end, a width that is not positive,
    // a zero height, and any side over 4096; a negative height marks a top-down file, so its size
    // is taken by std::abs.
    if (file.bfType != 0x4D42 || file.bfOffBits >= bytes.size() || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biWidth > 4096 || std::abs(header.biHeight) > 4096) {
        return std::nullopt;
    }
    // Rows are padded to four bytes; the file must hold all of them.
    const std::size_t stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
    // Only uncompressed data is measured against the stride; compressed data goes to
    // CreateDIBitmap unchecked.
    if (header.biCompression == BI_RGB &&
        bytes.size() - file.bfOffBits < stride * std::abs(header.biHeight)) {
        return std::nullopt;
    }
    const HDC screen = GetDC(nullptr);
    const HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, bytes.data() + file.bfOffBits,
                                          info, DIB_RGB_COLORS);
    TPixels pixels{header.biWidth, std::abs(header.biHeight), {}};
    BITMAPINFO out = win32::PixelRowsInfo(pixels.width, pixels.height);
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    // GetDIBits converts the bitmap into 32-bit top-down rows as PixelRowsInfo describes; a failed
    // CreateDIBitmap counts as zero rows.
    const int rows = bitmap ? GetDIBits(screen, bitmap, 0, pixels.height, pixels.rgb.data(), &out,
                                        DIB_RGB_COLORS)
                            : 0;
    if (bitmap) DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    // The picture counts only if every row was copied.
    if (rows != pixels.height) return std::nullopt;
    // GDI gives 0x00RRGGBB, while the program's colours are 0x00BBGGRR.
    for (std::uint32_t& c : pixels.rgb) c = win32::SwapRedBlue(c);
    return pixels;
}

class TPixelPicture : public TPicture {
  public:
    explicit TPixelPicture(TPixels pixels) : pixels_(std::move(pixels)) {}
    int Width() const override { return pixels_.width; }
    int Height() const override { return pixels_.height; }
    TColor Pixel(int X, int Y) const override {
        // X must lie in [0, width) and Y in [0, height); the index is Y rows of width pixels plus
        // X.
        return static_cast<TColor>(pixels_.rgb[static_cast<std::size_t>(Y) * pixels_.width + X]);
    }

  private:
    TPixels pixels_;
};
}  // namespace

namespace win32 {
BITMAPINFO PixelRowsInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks GDI for the top row first.
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
}  // namespace win32

std::shared_ptr<const TPicture> TWin32Toolkit::DecodeBitmap(const AnsiString& bytes) {
    std::optional<TPixels> pixels = DecodeBitmapFile(bytes);
    // A file that cannot be decoded yields a null pointer, not an empty picture.
    if (!pixels) return nullptr;
    return std::make_shared<TPixelPicture>(std::move(*pixels));
}
