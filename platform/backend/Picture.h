// A picture the backend decoded from the bytes of an image file (TToolkit::DecodeBitmap): the
// controls' bitmaps and the program's icons. Decoding needs no running GUI, so tests without a
// display can load them.
#pragma once

#include "platform/backend/Drawing.h"
#include "platform/core/System.h"

class TPicture {
  public:
    virtual ~TPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The RGB colour of a pixel inside the picture.
    virtual TColor Pixel(int X, int Y) const = 0;
};
