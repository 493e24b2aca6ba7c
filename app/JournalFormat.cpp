// The journal's lines: CSV quoting, in UTF-8.
#include "app/JournalFormat.h"

#include <string>

#include "platform/core/Windows1252.h"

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
    return "1," + record.Time + "," + CsvField(Utf8FromWindows1252(record.Router)) + "," +
           std::to_string(record.Process) + "," + record.Event + "," +
           (record.State ? std::to_string(*record.State) : std::string()) + "," +
           CsvField(Utf8FromWindows1252(record.WanIp)) + "," +
           CsvField(Utf8FromWindows1252(record.Detail));
}
