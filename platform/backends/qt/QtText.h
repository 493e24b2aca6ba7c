// Text across the Qt boundary: the program's Windows-1252 bytes to Unicode and back.
#pragma once

#include <QString>

#include "platform/core/System.h"

// Every byte has a character; the five bytes that Windows-1252 leaves open become the C1
// control of the same number, as Windows converts them.
QString ToQString(const AnsiString& text);

// A character that Windows-1252 cannot hold becomes "?".
AnsiString FromQString(const QString& text);
