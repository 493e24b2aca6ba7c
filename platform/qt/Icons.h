// Icon handles over Qt: what picture a handle stands for.
#pragma once

#include <QIcon>

#include "platform/System.h"

// The picture behind a handle from LoadIcon; a null icon for 0 or an unknown handle.
QIcon IconFromHandle(HICON icon);
