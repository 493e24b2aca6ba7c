// Pictures the backend decodes from the bytes of an image file: the controls' bitmaps and the
// program's icons. Decoding needs no running GUI, so tests without a display can load them.
#pragma once

#include <memory>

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

namespace backend {

// The picture of an image file the backend reads (BMP, PNG), made opaque; nullptr when the bytes
// hold none.
std::shared_ptr<const TPicture> DecodeBitmap(const AnsiString& bytes);
// The picture of an icon file (.ico), transparency kept: its first image (the largest), the
// backend keeping the others for the trays and windows that draw another size; nullptr when the
// bytes hold none.
std::shared_ptr<const TPicture> DecodeIcon(const AnsiString& bytes);

}  // namespace backend

// The picture behind a handle from LoadIcon, for the backend to show; nullptr for 0 or an
// unknown handle. Kept by the icon table of the Qt backend (QtWindows.cpp), where LoadIcon is
// the layer's.
const TPicture* IconPicture(HICON icon);
