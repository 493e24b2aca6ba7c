// The runtime library's string helpers.
#include "platform/SysUtils.h"

AnsiString StringReplaceFirst(const AnsiString& s, const AnsiString& from, const AnsiString& to) {
    // An empty pattern would match at 0, so s comes back unchanged.
    if (from.empty()) return s;
    const auto at = s.find(from);
    if (at == AnsiString::npos) return s;
    AnsiString result = s;
    result.replace(at, from.size(), to);
    return result;
}

AnsiString AdjustLineBreaks(const AnsiString& s) {
    AnsiString result;
    // The room is a guess of one added character per 16.
    result.reserve(s.size() + s.size() / 16);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r') {
            result += "\r\n";
            // A CR LF pair is taken as one break: "a\r\nb" stays as it is, and "a\rb" becomes
            // "a\r\nb".
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}
