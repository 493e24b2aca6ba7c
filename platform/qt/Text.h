// Text at the Qt boundary: the layer's Windows-1252 bytes to and from Qt's Unicode strings.
#pragma once

#include <QString>

#include "platform/System.h"

QString ToQString(const AnsiString& text);
// Characters outside Windows-1252 become '?'.
AnsiString FromQString(const QString& text);
