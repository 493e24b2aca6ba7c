// The journal's timelines, with the log's periods before each router's journal put in front.
#include "app/history/History.h"

#include <algorithm>
#include <map>

// The splitters hand each cut line to these members.
THistoryReader::THistoryReader()
    : journal_([this](std::string_view line, bool cut) { return JournalLine(line, cut); }),
      log_([this](std::string_view line, bool cut) { return LogLine(line, cut); }) {}

bool THistoryReader::JournalLine(std::string_view line, bool cut) {
    TSkipped& skipped = history_.Journal;
    // A line the splitter reports as cut is counted as Cut and is never parsed.
    if (cut) {
        ++skipped.Cut;
        return false;
    }
    switch (lineReader_.Read(line)) {
        case TLineKind::Record:
            watches_.Add(lineReader_.Record());
            return true;
        // A header line is accepted but adds nothing to the timelines.
        case TLineKind::Header:
            return true;
        case TLineKind::Skipped:
            break;
    }
    // Reached only for a skipped line; the reader's reason picks the counter to raise.
    switch (lineReader_.Reason()) {
        case TSkipReason::Cut:
            ++skipped.Cut;
            break;
        case TSkipReason::NewerVersion:
            ++skipped.NewerVersion;
            break;
        case TSkipReason::NotText:
            ++skipped.NotText;
            break;
        case TSkipReason::Unreadable:
            ++skipped.Unreadable;
            break;
    }
    return false;
}

bool THistoryReader::LogLine(std::string_view line, bool cut) {
    // Blank lines, including a lone "\r" left by a CRLF line end, are passed over without being
    // counted as skipped.
    if (line.empty() || line == "\r") return true;
    std::optional<TLogPeriod> period = cut ? std::nullopt : ReadLogLine(line);
    if (!period) {
        ++history_.LogSkipped;
        return false;
    }
    periods_.push_back(std::move(*period));
    return true;
}

THistory THistoryReader::Finish() {
    // The splitters are finished first, so that a last line without a line end still reaches the
    // callbacks before the timelines are built.
    journal_.Finish();
    log_.Finish();
    // The log's periods by router, for the time before the router's first journal line.
    std::map<std::string, std::vector<TSpan>> fromLog;
    for (const TLogPeriod& period : periods_)
        fromLog[period.Router].push_back({period.From, period.To, Connected, true});
    for (TWatches::TResult& result : watches_.Timelines()) {
        std::vector<TSpan> spans;
        if (const auto log = fromLog.find(result.Timeline.Router); log != fromLog.end()) {
            for (TSpan span : log->second) {
                // The journal wins from its first record on. A log period 100–500 with FirstRecord
                // 300 becomes 100–300, and one starting at or after 300 is dropped.
                span.To = std::min(span.To, result.FirstRecord);
                if (span.From < span.To) spans.push_back(span);
            }
            // Erased, so that what is left in fromLog afterwards are the routers found only in the
            // log.
            fromLog.erase(log);
        }
        spans.insert(spans.end(), result.Timeline.Spans.begin(), result.Timeline.Spans.end());
        result.Timeline.Spans = std::move(spans);
        history_.Routers.push_back(std::move(result.Timeline));
    }
    for (auto& [router, spans] : fromLog) history_.Routers.push_back({router, std::move(spans)});
    std::sort(
        history_.Routers.begin(), history_.Routers.end(),
        [](const TRouterTimeline& a, const TRouterTimeline& b) { return a.Router < b.Router; });
    // The log's periods in time order, overlapping ones joined, ahead of the journal's spans.
    for (TRouterTimeline& router : history_.Routers) {
        // The log's spans stand at the front of each router's list; this finds where the journal's
        // spans begin.
        auto journal = std::find_if(router.Spans.begin(), router.Spans.end(),
                                    [](const TSpan& s) { return !s.FromLog; });
        std::sort(router.Spans.begin(), journal,
                  [](const TSpan& a, const TSpan& b) { return a.From < b.From; });
        std::vector<TSpan> joined;
        for (auto s = router.Spans.begin(); s != journal; ++s) {
            // Overlapping or touching periods are joined: 100–300 and 250–400 become 100–400.
            if (!joined.empty() && s->From <= joined.back().To) {
                joined.back().To = std::max(joined.back().To, s->To);
            } else {
                joined.push_back(*s);
            }
        }
        joined.insert(joined.end(), journal, router.Spans.end());
        router.Spans = std::move(joined);
    }
    // The history is moved out, so the reader holds none afterwards.
    return std::move(history_);
}

THistory HistoryOf(std::string_view journal, std::string_view log) {
    THistoryReader reader;
    reader.AddJournal(journal);
    reader.AddLog(log);
    return reader.Finish();
}
