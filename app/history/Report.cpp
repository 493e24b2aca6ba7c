// The report: the files read in pieces, the days worked out, the text and the chart made.
#include "app/history/Report.h"

#include <algorithm>

#include "app/history/ReportChart.h"
#include "app/history/ReportText.h"
#include "platform/core/OsFiles.h"

namespace {
// Each read fills this one megabyte buffer again, so the view handed to `add` holds good only
// until the next read overwrites it.
constexpr std::size_t pieceSize = 1 << 20;

// Feeds the file to `add`; answers the error, if any (a missing file is one).
template <typename Add>
int ReadFile(const std::string& name, Add add) {
    backend::TReadFile file;
    // A missing file comes back here as an error like any other; `MakeReport` tells the two apart.
    if (const int error = file.Open(name)) return error;
    std::string piece(pieceSize, '\0');
    for (;;) {
        std::size_t got = 0;
        // A read error ends the loop after the earlier pieces were already handed to `add`, so the
        // reader may hold part of the file.
        if (const int error = file.Read(piece.data(), piece.size(), got)) return error;
        if (got == 0) return 0;
        add(std::string_view(piece.data(), got));
    }
}
}  // namespace

THistoryReport ReportOf(const THistory& history, const TReportOptions& options) {
    THistoryReport report;
    report.Last = LocalDateOf(CurrentInstant());
    // With Days 7 the first day is six days before today, so today is the seventh; Days 0 or less
    // still gives today alone.
    report.First = AddDays(report.Last, 1 - std::max(options.Days, 1));
    report.Journal = history.Journal;
    report.LogSkipped = history.LogSkipped;
    report.OnlyRouter = options.Router;
    const std::int64_t start = LocalDayStart(report.First);
    // The window is [start, end), where end is the start of the day after Last, so a last day of
    // 23 or 25 hours is covered in full.
    const std::int64_t end = LocalDayStart(AddDays(report.Last, 1));
    for (const TRouterTimeline& router : history.Routers) {
        if (!options.Router.empty() && router.Router != options.Router) continue;
        // A router with nothing in these days has no place in their report.
        const bool seen = std::any_of(router.Spans.begin(), router.Spans.end(),
                                      [&](const TSpan& s) { return s.To > start && s.From < end; });
        if (!seen) continue;
        report.Routers.push_back(
            {router.Router,
             SplitIntoDays(router.Spans, report.First, report.Last, !options.Chart.empty())});
    }
    return report;
}

TReportResult MakeReport(const TReportOptions& options, const std::string& folder) {
    TReportResult result;
    THistoryReader reader;
    const std::string journalName = folder + JournalFileName;
    const std::string logName = folder + "logfile.txt";
    // Both files are read before either error is judged, journal first.
    const int journalError =
        ReadFile(journalName, [&](std::string_view bytes) { reader.AddJournal(bytes); });
    const int logError = ReadFile(logName, [&](std::string_view bytes) { reader.AddLog(bytes); });
    const auto unreadable = [](int error) { return error && !backend::IsMissingFileError(error); };
    // A single missing file still gives a report, marked by HasJournal or HasLog; any other error,
    // or both files missing, ends with exit code 1.
    if (unreadable(journalError) || unreadable(logError) || (journalError && logError)) {
        const auto why = [](const std::string& name, int error) {
            return "cannot read " + name + ": " + backend::ErrorText(error) + "\n";
        };
        if (journalError) result.Errors += why(journalName, journalError);
        if (logError) result.Errors += why(logName, logError);
        result.ExitCode = 1;
        return result;
    }
    THistoryReport report = ReportOf(reader.Finish(), options);
    // Any error left by now is a missing file, so zero is the only case in which the file was
    // read.
    report.HasJournal = journalError == 0;
    report.HasLog = logError == 0;
    report.JournalName = journalName;
    report.LogName = logName;
    result.Output = ReportText(report);
    if (!options.Chart.empty()) {
        // The text is already in Output and stays there when writing the chart fails, alongside
        // exit code 1.
        if (const int error = backend::WriteWholeFile(options.Chart, ReportChart(report))) {
            result.Errors =
                "cannot write the chart " + options.Chart + ": " + backend::ErrorText(error) + "\n";
            result.ExitCode = 1;
            return result;
        }
        result.Output += "The chart: " + options.Chart + "\n";
    }
    return result;
}
