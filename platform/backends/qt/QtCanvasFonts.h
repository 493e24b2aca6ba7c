// Font requests and colours as Qt sees them.
#pragma once

#include <QColor>
#include <QFont>

#include "platform/backend/Drawing.h"

QColor QColorOf(TColor color);
// "MS Sans Serif" is asked for as Liberation Sans; other faces by name, so that fontconfig's
// metric twins (Liberation Sans for Arial, Liberation Serif for Times New Roman) answer.
QFont QFontOf(const backend::TFontRequest& request);
