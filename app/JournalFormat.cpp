// The journal's lines: CSV quoting, in UTF-8.
#include "app/JournalFormat.h"

#include <string>

#include "platform/core/Windows1252.h"

AnsiString CsvField(const AnsiString& text) {
    // Text without a comma, quote, CR or LF is returned unchanged. Otherwise, for example, say"hi"
    // becomes "say""hi""", and a,b becomes "a,b".
    if (text.find_first_of(",\"\r\n") == AnsiString::npos) return text;
    AnsiString quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

AnsiString JournalLine(const TJournalRecord& record) {
    // The version, the time, the process, the event and the state never need quotes.
    AnsiString fields[JournalColumnCount];
    fields[VersionColumn] = std::to_string(JournalVersion);
    fields[TimeColumn] = record.Time;
    fields[RouterColumn] = CsvField(Utf8FromWindows1252(record.Router));
    fields[ProcessColumn] = std::to_string(record.Process);
    fields[EventColumn] = record.Event;
    // Without a state, as for start and end events, the field stays empty and the line holds two
    // adjacent commas there.
    if (record.State) fields[StateColumn] = std::to_string(*record.State);
    fields[WanIpColumn] = CsvField(Utf8FromWindows1252(record.WanIp));
    fields[DetailColumn] = CsvField(Utf8FromWindows1252(record.Detail));
    // The fields are joined with a single comma between each two, with none after the last.
    AnsiString line = fields[0];
    for (int i = 1; i < JournalColumnCount; ++i) line += "," + fields[i];
    return line;
}
