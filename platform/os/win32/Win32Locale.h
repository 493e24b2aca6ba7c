// The date and time separators of a Windows locale.
#pragma once

#include "platform/core/SysUtils.h"

// The separators of the locale named `locale` ("de-DE"; LOCALE_NAME_USER_DEFAULT for the
// user's own settings): "/" and ":" where it gives none that FormatDateTime can write.
TFormatSettings FormatSettingsOfLocale(const wchar_t* locale);
