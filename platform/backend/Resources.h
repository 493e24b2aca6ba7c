// The program's embedded resources (icons, window descriptions), compiled into the binary.
#pragma once

#include <optional>

#include "platform/core/System.h"

// The bytes of the embedded file at `path` (for example "descriptions/TForm_Hidden"), or nothing
// when the program carries no such file.
std::optional<AnsiString> FindResource(const AnsiString& path);
