// zelmar-status --report: the connection's history per router and per local day, read from the
// journal and the log in the log's folder, as text and, when asked for, as an SVG chart.
#pragma once

#include <string>
#include <vector>

#include "app/history/DayFigures.h"
#include "app/history/History.h"

struct TReportOptions {
    int Days = 7;        // today and the days before it
    std::string Router;  // only this router, when not empty
    std::string Chart;   // the chart's file, when not empty
};

struct TRouterDays {
    std::string Router;
    std::vector<TDay> Days;
};

// What the report shows.
struct THistoryReport {
    TLocalDate First, Last;
    std::vector<TRouterDays> Routers;
    TSkipped Journal;
    std::int64_t LogSkipped = 0;
    bool HasJournal = true;
    bool HasLog = true;
    std::string JournalName, LogName;
    std::string OnlyRouter;  // asked for, even when it has nothing
};

// The report of `history` for the days that `options` ask for, ending today.
THistoryReport ReportOf(const THistory& history, const TReportOptions& options);

struct TReportResult {
    int ExitCode = 0;    // 0 done, 1 nothing could be read or the chart not written
    std::string Output;  // the report, UTF-8
    std::string Errors;  // why not
};

// Reads zelmar-status-journal.csv and logfile.txt in `folder` (ending in its delimiter) and
// makes the report; writes the chart when asked.
TReportResult MakeReport(const TReportOptions& options, const std::string& folder);

// The journal's name in the log's folder.
inline constexpr const char* JournalFileName = "zelmar-status-journal.csv";
