// Windows-1252 to Unicode and back, by the core's table: Qt's own converters know only the UTF
// and Latin-1 encodings without ICU.
#include "platform/backends/qt/QtText.h"

#include "platform/core/Windows1252.h"

QString ToQString(const AnsiString& text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i)
        result[static_cast<qsizetype>(i)] =
            QChar(Windows1252Char(static_cast<unsigned char>(text[i])));
    return result;
}

AnsiString FromQString(const QString& text) {
    AnsiString result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // A character outside the basic plane arrives as two halves; it gives one "?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        result += Windows1252Byte(c.unicode());
    }
    return result;
}
