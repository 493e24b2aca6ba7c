// Format: the "%s" and "%d" placeholders that the program's texts use.
#include "platform/core/SysUtils.h"

namespace {
[[noreturn]] void Invalid(const AnsiString& pattern) {
    throw EConvertError("Format '" + pattern + "' invalid or incompatible with argument");
}
}  // namespace

AnsiString Format(const AnsiString& pattern, std::initializer_list<TVarRec> args) {
    AnsiString result;
    // The reserve is only a starting guess; appending grows the string past it.
    result.reserve(pattern.size() + 32);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            result += pattern[i];
            continue;
        }
        // A lone "%" at the end of the pattern raises instead of being copied.
        if (++i == pattern.size()) Invalid(pattern);
        const char conversion = pattern[i];
        // "%%" writes one percent sign and takes no argument.
        if (conversion == '%') {
            result += '%';
            continue;
        }
        // Each placeholder takes the next argument in order. Too few arguments raise, and extra
        // ones are ignored.
        if (next == args.end()) Invalid(pattern);
        const auto& value = (next++)->Value();
        if (conversion == 's' || conversion == 'S') {
            const auto* text = std::get_if<AnsiString>(&value);
            // The kinds must match exactly: an Int64 given for "%s" raises instead of being
            // converted.
            if (!text) Invalid(pattern);
            result += *text;
        } else if (conversion == 'd' || conversion == 'D') {
            const auto* number = std::get_if<Int64>(&value);
            if (!number) Invalid(pattern);
            result += std::to_string(*number);
        } else {
            // Any other character after "%", such as the width in "%5d", raises.
            Invalid(pattern);
        }
    }
    return result;
}
