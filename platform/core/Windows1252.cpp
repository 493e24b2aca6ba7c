// Windows-1252: the bytes 0x80 to 0x9F by a table; every other byte is its own code point.
#include "platform/core/Windows1252.h"

#include <array>

namespace {
// Entry i is the character of byte 0x80 + i.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char16_t Windows1252Char(unsigned char byte) {
    // Bytes below 0x80 and from 0xA0 to 0xFF map to the code point of the same number.
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t{byte};
}

char Windows1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // Each character outside those two ranges is searched for among the 32 entries; one that no
    // entry holds falls through to '?'.
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

std::string Utf8FromWindows1252(std::string_view text) {
    std::string utf8;
    // Each byte gives at least one UTF-8 byte, so the input's size is a lower bound.
    utf8.reserve(text.size());
    for (const char byte : text) {
        const char16_t c = Windows1252Char(static_cast<unsigned char>(byte));
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}
