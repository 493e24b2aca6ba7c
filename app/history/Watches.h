// Turns the journal's records into each router's timeline. A watch is the lines of one (router,
// process) from its start to its end (or, without an end, to its last line of any kind); the
// time from a gap's last poll to the gap's line is not watched. Before a watch's first state the
// router is unknown to it. Watches of one router that overlap are merged: a moment is watched
// when any of them covers it, and its state is the one most recently reported by the watches
// that cover it (at the same second, the later line's).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/history/JournalLine.h"
#include "app/history/Timeline.h"

class TWatches {
  public:
    void Add(const TJournalRecord& record);
    // Every router's timeline, sorted by router, with the time of its first record.
    struct TResult {
        TRouterTimeline Timeline;
        std::int64_t FirstRecord;
    };
    std::vector<TResult> Timelines();

  private:
    enum TEdgeKind : std::uint8_t { Begin, Report, HoleBegin, End };
    // Sixteen bytes: a year's journal makes more than half a million of them.
    struct TEdge {
        TEdge(std::int64_t time, std::uint32_t line, std::uint32_t watch, TEdgeKind kind,
              std::int8_t state)
            : Time(time),
              Line(line),
              Packed(watch << 4 | kind << 2 | static_cast<unsigned>(state)) {}
        std::int64_t Time;
        std::uint32_t Line;
        std::uint32_t Packed;  // the watch, the kind and the state reported
        std::uint32_t Watch() const { return Packed >> 4; }
        TEdgeKind Kind() const { return static_cast<TEdgeKind>(Packed >> 2 & 3); }
        std::int8_t State() const { return static_cast<std::int8_t>(Packed & 3); }
    };
    struct TWatch {
        std::uint32_t Router;
        std::int64_t First, Last;
        std::uint32_t FirstLine, LastLine;
        bool Ended = false;
    };
    std::uint32_t RouterId(std::string_view router);
    std::uint32_t WatchOf(std::uint32_t router, std::string_view process, std::int64_t time);
    static std::vector<TSpan> Sweep(std::vector<TEdge>& edges, std::size_t watchCount);

    std::vector<std::string> routers_;
    std::unordered_map<std::string, std::uint32_t> routerIds_;
    std::vector<std::vector<TEdge>> edges_;  // by router
    std::vector<std::int64_t> firstRecord_;  // by router
    std::vector<TWatch> watches_;
    // The open watch of each router and process.
    std::unordered_map<std::string, std::uint32_t> open_;
    std::string key_;
    std::uint32_t lastRouter_ = UINT32_MAX;
    std::uint32_t lastWatch_ = UINT32_MAX;
    std::string lastProcess_;
    std::uint32_t line_ = 0;
};
