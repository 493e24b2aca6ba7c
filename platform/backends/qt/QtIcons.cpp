// Icon pictures as Qt images and icons.
#include "platform/backends/qt/QtIcons.h"

#include <QPixmap>

#include "platform/backends/qt/QtPictures.h"
#include "platform/backends/qt/QtToolkit.h"

QList<QImage> ImagesFromHandle(HICON icon) {
    // ImagesOf gives an empty list when the picture is null.
    return ImagesOf(qt::IconPicture(icon));
}

QIcon IconOf(const QList<QImage>& images) {
    QIcon icon;
    // Each size is added as its own pixmap; an empty list leaves the icon null.
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon IconFromHandle(HICON icon) {
    return IconOf(ImagesFromHandle(icon));
}
