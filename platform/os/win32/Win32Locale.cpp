// The user's date and time separators from the regional settings (GetLocaleInfoEx).
#include "platform/os/win32/Win32Locale.h"

#include <windows.h>

#include <cctype>

#include "platform/core/OsLocale.h"

namespace {
// The locale's separator when it starts with an ASCII punctuation character, as FormatDateTime
// writes one character; else 0.
char SeparatorOf(const wchar_t* locale, LCTYPE type) {
    wchar_t text[8] = {};
    if (GetLocaleInfoEx(locale, type, text, 8) < 2) return 0;
    const wchar_t c = text[0];
    return c < 0x80 && std::ispunct(static_cast<int>(c)) ? static_cast<char>(c) : 0;
}
}  // namespace

TFormatSettings FormatSettingsOfLocale(const wchar_t* locale) {
    TFormatSettings settings;
    if (const char c = SeparatorOf(locale, LOCALE_SDATE)) settings.DateSeparator = c;
    if (const char c = SeparatorOf(locale, LOCALE_STIME)) settings.TimeSeparator = c;
    return settings;
}

namespace backend {

TFormatSettings UserFormatSettings() {
    return FormatSettingsOfLocale(LOCALE_NAME_USER_DEFAULT);
}

}  // namespace backend
