// The controls' bitmaps on Windows: decoded by GDI into pixels the canvas can read and draw.
#include "platform/backend/Picture.h"

#include "platform/backends/win32/Win32NativeGdi.h"

namespace {
class TPixelPicture : public TPicture {
  public:
    explicit TPixelPicture(win32::TPixels pixels) : pixels_(std::move(pixels)) {}
    int Width() const override { return pixels_.width; }
    int Height() const override { return pixels_.height; }
    TColor Pixel(int X, int Y) const override {
        return static_cast<TColor>(pixels_.rgb[static_cast<std::size_t>(Y) * pixels_.width + X]);
    }

  private:
    win32::TPixels pixels_;
};
}  // namespace

namespace backend {
std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes) {
    std::optional<win32::TPixels> pixels = win32::DecodeBitmapFile(bytes);
    if (!pixels) return nullptr;
    return std::make_shared<TPixelPicture>(std::move(*pixels));
}
}  // namespace backend
