// Icon pictures as Qt images and icons.
#include "platform/qt/Icons.h"

#include <QPixmap>

#include "platform/qt/Pictures.h"

QImage ImageFromHandle(HICON icon) {
    return ImageOf(IconPicture(icon));
}

QIcon IconFromHandle(HICON icon) {
    const QImage image = ImageFromHandle(icon);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
