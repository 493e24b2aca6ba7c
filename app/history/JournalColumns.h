// The journal's columns in their order, its header line and its version: one description for the
// program that writes the journal and the report that reads it back (docs/journal.md).
#pragma once

// The version a line begins with; a reader skips the lines of a newer one.
inline constexpr int JournalVersion = 1;

enum TJournalColumn {
    VersionColumn,
    TimeColumn,
    RouterColumn,
    ProcessColumn,
    EventColumn,
    StateColumn,
    WanIpColumn,
    DetailColumn,
    JournalColumnCount
};

// The journal's first line: the columns' names, in the order above.
inline constexpr const char* JournalHeader =
    "version,time,router,process,event,state,wan_ip,detail";
