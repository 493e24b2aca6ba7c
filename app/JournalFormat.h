// The journal's lines: a record's fields as one CSV line (RFC 4180) in UTF-8, as
// docs/journal.md describes them for the programs that read the journal.
#pragma once

#include <optional>

#include "app/history/JournalColumns.h"
#include "platform/core/System.h"

// One line of the journal. Text is the program's own (Windows-1252); the line is UTF-8.
struct TJournalRecord {
    AnsiString Time;  // local, with its offset from UTC (FormatIsoLocalTime)
    AnsiString Router;
    unsigned long Process = 0;
    AnsiString Event;  // start, state, beat, gap, end
    std::optional<Byte> State;
    AnsiString WanIp;
    AnsiString Detail;
};

// The record as a line of the journal's version, its fields in the columns' order, without
// its line end.
AnsiString JournalLine(const TJournalRecord& record);

// A field as RFC 4180 writes it: in quotes, with each quote doubled, only when it holds a comma,
// a quote or a line break.
AnsiString CsvField(const AnsiString& text);
