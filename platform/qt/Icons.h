// Icon handles over Qt: what picture a handle stands for.
#pragma once

#include <QIcon>
#include <QImage>

#include "platform/core/System.h"

// The picture behind a handle from LoadIcon; a null icon for 0 or an unknown handle.
QIcon IconFromHandle(HICON icon);
// The same picture as an image; a null image for 0 or an unknown handle.
QImage ImageFromHandle(HICON icon);
