// Icon pictures as Qt images and icons.
#include "platform/qt/Icons.h"

#include <QPixmap>

#include "platform/qt/Pictures.h"

QList<QImage> ImagesFromHandle(HICON icon) {
    return ImagesOf(IconPicture(icon));
}

// Each image becomes one pixmap of the icon, so Qt can pick a size that fits; an empty list gives
// a null icon.
QIcon IconOf(const QList<QImage>& images) {
    QIcon icon;
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon IconFromHandle(HICON icon) {
    return IconOf(ImagesFromHandle(icon));
}
