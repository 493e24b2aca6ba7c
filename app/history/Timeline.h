// A router's watched time as it was: spans of one state each, oldest first, with the time no
// program watched left out between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TRouterState : std::uint8_t { Connected = 0, Disconnected = 1, Unknown = 2 };

struct TSpan {
    std::int64_t From = 0;  // seconds since 1970 UTC
    std::int64_t To = 0;    // the first second after it
    TRouterState State = Unknown;
    // Known from the log alone: a connection period from before the router's journal.
    bool FromLog = false;
    bool operator==(const TSpan&) const = default;
};

struct TRouterTimeline {
    std::string Router;  // UTF-8
    std::vector<TSpan> Spans;
};
