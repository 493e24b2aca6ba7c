// The user's date and time separators from the locale's LC_TIME category.
#include "platform/os/posix/PosixLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <memory>
#include <type_traits>

#include "platform/core/OsLocale.h"

namespace {
// The separator in a strftime pattern, or 0 when it shows none.
char SeparatorOf(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(pattern[i]);
        if (c != '%') {
            if (c < 0x80 && std::ispunct(c)) return static_cast<char>(c);
            continue;
        }
        // Skip the field: flags, width and the E/O modifiers, then the conversion itself.
        constexpr std::string_view modifiers = "-_0^#123456789EO";
        while (++i < pattern.size() && modifiers.find(pattern[i]) != std::string_view::npos) {
        }
        if (i == pattern.size()) break;
        switch (pattern[i]) {
            case 'D':
                return '/';
            case 'F':
                return '-';
            case 'T':
            case 'R':
            case 'r':
                return ':';
            default:
                break;
        }
    }
    return 0;
}
}  // namespace

TFormatSettings FormatSettingsFromPatterns(std::string_view dateFormat,
                                           std::string_view timeFormat) {
    TFormatSettings settings;
    if (const char c = SeparatorOf(dateFormat)) settings.DateSeparator = c;
    if (const char c = SeparatorOf(timeFormat)) settings.TimeSeparator = c;
    return settings;
}

namespace backend {

TFormatSettings UserFormatSettings() {
    // A private locale object: reading the user's settings must not change the process-wide
    // locale that the rest of the program and the toolkit see.
    using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;
    const Locale locale(newlocale(LC_TIME_MASK, "", locale_t{}), &freelocale);
    if (!locale) return {};
    return FormatSettingsFromPatterns(nl_langinfo_l(D_FMT, locale.get()),
                                      nl_langinfo_l(T_FMT, locale.get()));
}

}  // namespace backend
