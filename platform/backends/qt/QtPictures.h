// Pictures over QImage.
#pragma once

#include <QImage>
#include <QList>

#include "platform/backend/Picture.h"

class TQtPicture : public TPicture {
  public:
    explicit TQtPicture(QImage picture) : TQtPicture(QList<QImage>{std::move(picture)}) {}
    // The images of an icon file, one for each size it holds; the first is the picture's own.
    explicit TQtPicture(QList<QImage> all) : image(all.value(0)), sizes(std::move(all)) {}
    int Width() const override { return image.width(); }
    int Height() const override { return image.height(); }
    TColor Pixel(int X, int Y) const override {
        const QRgb c = image.pixel(X, Y);
        return static_cast<TColor>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    }

    const QImage image;
    const QList<QImage> sizes;
    mutable QImage masked;  // the image with its transparent colour cleared, made on first draw
};

// Every image behind a picture of this backend, one for each size; none for no picture.
inline QList<QImage> ImagesOf(const TPicture* picture) {
    return picture ? static_cast<const TQtPicture*>(picture)->sizes : QList<QImage>();
}
