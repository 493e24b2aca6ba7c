// Pictures as GDI holds them in memory: 32-bit pixels in rows, top row first, each 0x00RRGGBB,
// where the program's colours are 0x00BBGGRR.
#pragma once

#include <windows.h>

#include <cstdint>

namespace win32 {
// The header of such a bitmap, for CreateDIBSection and GetDIBits.
BITMAPINFO PixelRowsInfo(int width, int height);

// A pixel of the bitmap as a colour, and a colour as a pixel: red and blue change places, and
// the unused high byte is left out.
inline std::uint32_t SwapRedBlue(std::uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
}  // namespace win32
