// One line of the connection journal (zelmar-status-journal.csv): RFC 4180 fields, UTF-8,
//   version,time,router,process,event,state,wan_ip,detail
// read into a record, or the reason it cannot be read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TJournalEvent : std::uint8_t { Start, State, Beat, Gap, End };

// Why a line was skipped.
enum class TSkipReason : std::uint8_t { Cut, NewerVersion, NotText, Unreadable };

struct TJournalRecord {
    std::int64_t Time = 0;  // seconds since 1970 UTC
    std::string_view Router;
    std::string_view Process;
    TJournalEvent Event = TJournalEvent::Start;
    std::int8_t State = -1;    // 0 connected, 1 disconnected, 2 unknown; -1 on start and end
    std::int64_t GapFrom = 0;  // a gap: the last poll before it, since when nothing was watched
};

enum class TLineKind : std::uint8_t { Record, Header, Skipped };

// Reads lines one after another; the record's text stays valid until the next line is read.
class TJournalLineReader {
  public:
    // `line` without its line end.
    TLineKind Read(std::string_view line);
    const TJournalRecord& Record() const { return record_; }
    TSkipReason Reason() const { return reason_; }

  private:
    TLineKind Skip(TSkipReason reason);
    TJournalRecord record_;
    TSkipReason reason_ = TSkipReason::Unreadable;
    // The fields that had quotes, their quotes taken off.
    std::string unquoted_[8];
};

// "2026-12-17T04:05:06+01:00" (or "...Z") as seconds since 1970 UTC; false when it is not one.
bool ReadJournalTime(std::string_view text, std::int64_t& instant);

// Whether `text` is UTF-8 without control characters but the tab and line breaks.
bool IsText(std::string_view text);
