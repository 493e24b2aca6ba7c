// Pictures over QImage.
#pragma once

#include <QImage>

#include "platform/backend/Picture.h"

class TQtPicture : public TPicture {
  public:
    explicit TQtPicture(QImage picture) : image(std::move(picture)) {}
    int Width() const override { return image.width(); }
    int Height() const override { return image.height(); }
    TColor Pixel(int X, int Y) const override {
        const QRgb c = image.pixel(X, Y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }

    const QImage image;
    mutable QImage masked;  // the image with its transparent colour cleared, made on first draw
};

// The image behind a picture of this backend; a null image for none.
inline QImage ImageOf(const TPicture* picture) {
    return picture ? static_cast<const TQtPicture*>(picture)->image : QImage();
}
