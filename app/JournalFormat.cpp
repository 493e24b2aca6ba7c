// The journal's lines: CSV quoting and Windows-1252 to UTF-8.
#include "app/JournalFormat.h"

#include <string>

namespace {
// The characters of the bytes 0x80 to 0x9F; the rest of Windows-1252 is Latin-1.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(AnsiString& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

AnsiString Utf8OfWindows1252(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size());
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : char16_t{b});
    }
    return out;
}

AnsiString CsvField(const AnsiString& text) {
    if (text.find_first_of(",\"\r\n") == AnsiString::npos) return text;
    AnsiString quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

AnsiString JournalLine(const TJournalRecord& record) {
    // The time, the process, the event and the state never need quotes.
    return "1," + record.Time + "," + CsvField(Utf8OfWindows1252(record.Router)) + "," +
           std::to_string(record.Process) + "," + record.Event + "," +
           (record.State ? std::to_string(*record.State) : std::string()) + "," +
           CsvField(Utf8OfWindows1252(record.WanIp)) + "," +
           CsvField(Utf8OfWindows1252(record.Detail));
}
