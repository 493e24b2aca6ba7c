// Windows-1252 to Unicode and back, by table: Qt's own converters know only the UTF and Latin-1
// encodings without ICU.
#include "platform/backends/qt/QtText.h"

#include <array>

namespace {
// Bytes 0x80 to 0x9F; the other bytes equal their code points.
constexpr std::array<char16_t, 32> upper = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? upper[byte - 0x80] : char16_t{byte};
}

char ToByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < upper.size(); ++i)
        if (upper[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}
}  // namespace

QString ToQString(const AnsiString& text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i)
        result[static_cast<qsizetype>(i)] = QChar(ToUnicode(static_cast<unsigned char>(text[i])));
    return result;
}

AnsiString FromQString(const QString& text) {
    AnsiString result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // A character outside the basic plane arrives as two halves; it gives one "?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        result += ToByte(c.unicode());
    }
    return result;
}
