// uJournal: the journal of what was watched. Beside the log, in zelmar-status-journal.csv, one
// line for each start and end of watching a router, each change of its state or WAN address, a
// beat every five minutes, and each span between two polls' results long enough that the router
// was not watched (the machine asleep, or a router whose answer took longer than that). A program
// killed writes no end: its watch ends at its last line.
// The lines are only ever appended, under the log's kind of lock, so that programs watching
// other routers can share the file; docs/journal.md describes them.
#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "platform/core/System.h"

// Why a watch ended.
enum class TWatchEnd { Closed, AddressChanged, Cancelled, SessionEnded };

class TJournal {
  public:
    // Polls further apart than this leave the span between them unwatched.
    static constexpr std::chrono::seconds GapAfter{10};
    static constexpr std::chrono::minutes BeatEvery{5};
    static constexpr const char* FileName = "zelmar-status-journal.csv";

    // The journal lies beside the log that `LogFileName` names whenever it is written.
    explicit TJournal(const AnsiString& LogFileName);
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    // Watching `Router` begins. A watch of another router ends first, its address changed; the
    // router already watched goes on being watched.
    void Start(const AnsiString& Router);
    // A poll's result while a watch runs: `State` 0 connected, 1 disconnected, 2 unknown, and the
    // WAN address the status page gave.
    void Poll(Byte State, const AnsiString& WanIp);
    // The running watch ends, if there is one. At the program's end (closed, the session ended)
    // the lines still unwritten are lost, and the standard error says so.
    void End(TWatchEnd Reason);

    // Where the journal lies now.
    AnsiString Path() const;

  private:
    void Add(std::chrono::system_clock::time_point At, const char* Event, std::optional<Byte> State,
             const AnsiString& WanIp, const AnsiString& Detail = {});
    // Appends the lines not written yet; a failure keeps them for the next try.
    void Flush();

    const AnsiString& logFileName_;
    const unsigned long process_;
    // The router watched; none between watches.
    std::optional<AnsiString> router_;
    // The state and WAN address of the last poll, none before the watch's first.
    std::optional<Byte> state_;
    AnsiString wanIp_;
    // When the last poll's result came, by the uptime and the wall clock; none before the
    // watch's first.
    std::optional<std::chrono::milliseconds> lastPollUptime_;
    std::chrono::system_clock::time_point lastPollTime_;
    std::chrono::milliseconds nextBeat_{};
    // Lines the file has not taken yet, oldest first.
    std::deque<AnsiString> unwritten_;
    // A failure has been told on the standard error, and no line has got in since.
    bool failureReported_ = false;
};
