// Windows-1252 differs from Latin-1 only in 0x80..0x9F; those bytes go through this table.
#include "platform/qt/Text.h"

namespace {
// Unicode for 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which are
// passed through as the C1 control of the same value.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString ToQString(const AnsiString& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text) {
        if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80]) {
            out += QChar(kHigh[c - 0x80]);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

AnsiString FromQString(const QString& text) {
    AnsiString out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] ? kHigh[i] == u : u == 0x80 + i) mapped = static_cast<char>(0x80 + i);
        }
        out += mapped;
    }
    return out;
}
