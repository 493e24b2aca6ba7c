// The connection's history of every router, from the journal and, for the time before a
// router's journal began, from the log; read piece by piece, so that a year's journal is never
// held whole. Damaged lines are skipped and counted, never fatal.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/history/JournalLine.h"
#include "app/history/JournalSplitter.h"
#include "app/history/LogPeriods.h"
#include "app/history/Timeline.h"
#include "app/history/Watches.h"

struct TSkipped {
    std::int64_t Cut = 0;
    std::int64_t NewerVersion = 0;
    std::int64_t NotText = 0;
    std::int64_t Unreadable = 0;
    std::int64_t Total() const { return Cut + NewerVersion + NotText + Unreadable; }
};

struct THistory {
    std::vector<TRouterTimeline> Routers;  // sorted by router
    TSkipped Journal;
    std::int64_t LogSkipped = 0;  // lines of the log that are no period's
};

class THistoryReader {
  public:
    THistoryReader();
    void AddJournal(std::string_view bytes) { journal_.Feed(bytes); }
    void AddLog(std::string_view bytes) { log_.Feed(bytes); }
    THistory Finish();

  private:
    bool JournalLine(std::string_view line, bool cut);
    bool LogLine(std::string_view line, bool cut);

    TJournalLineReader lineReader_;
    TWatches watches_;
    THistory history_;
    std::vector<TLogPeriod> periods_;
    TJournalSplitter journal_;
    // The log has no quotes; its lines are cut as the journal's are.
    TJournalSplitter log_;
};

// The history in `journal` and `log`, whole texts.
THistory HistoryOf(std::string_view journal, std::string_view log);
