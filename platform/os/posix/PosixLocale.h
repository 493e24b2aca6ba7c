// The user's date and time separators, read from the locale's strftime patterns.
#pragma once

#include <string_view>

#include "platform/core/SysUtils.h"

// The separators that the strftime patterns of a locale's date and time (D_FMT, T_FMT) use:
// the first single punctuation character between two fields; "/" and ":" when there is none.
TFormatSettings FormatSettingsFromPatterns(std::string_view dateFormat,
                                           std::string_view timeFormat);
