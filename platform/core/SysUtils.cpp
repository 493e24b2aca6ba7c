// The runtime library's string helpers.
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <string_view>

AnsiString StringReplaceFirst(const AnsiString& s, const AnsiString& from, const AnsiString& to) {
    if (from.empty()) return s;
    const auto at = s.find(from);
    if (at == AnsiString::npos) return s;
    AnsiString result = s;
    result.replace(at, from.size(), to);
    return result;
}

AnsiString AdjustLineBreaks(const AnsiString& s) {
    const std::string_view text(s);
    AnsiString result;
    result.reserve(text.size() + text.size() / 16);
    // Copies the lines whole, looking for the next CR and LF with memchr: this runs over every
    // fetched page, once a second.
    std::size_t i = 0;
    std::size_t cr = text.find('\r');
    std::size_t lf = text.find('\n');
    for (;;) {
        if (cr < i) cr = text.find('\r', i);
        if (lf < i) lf = text.find('\n', i);
        const std::size_t lineEnd = std::min(cr, lf);
        if (lineEnd == std::string_view::npos) break;
        result.append(text.substr(i, lineEnd - i));
        result += "\r\n";
        i = lineEnd + 1;
        if (lineEnd == cr && i < text.size() && text[i] == '\n') ++i;
    }
    result.append(text.substr(i));
    return result;
}
