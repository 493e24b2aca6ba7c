// Icon handles over Qt: what pictures a handle stands for.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include "platform/core/System.h"

// The pictures behind a handle from LoadIcon, one for each size its file holds; none for 0 or an
// unknown handle.
QList<QImage> ImagesFromHandle(HICON icon);
// An icon of those pictures, from which Qt takes the one of the size it draws; a null icon for
// none.
QIcon IconOf(const QList<QImage>& images);
// The same for a handle.
QIcon IconFromHandle(HICON icon);
