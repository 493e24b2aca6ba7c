// A router's timeline split into local days, and each day's figures: the time watched, by state,
// the drops, and the outages. An outage is a longest run of watched time that is not connected;
// one that crosses midnight is split there, each day holding its part. A drop is a change from
// connected to disconnected or unknown while watched; it belongs to the day it happened in.
#pragma once

#include <cstdint>
#include <vector>

#include "app/history/Timeline.h"
#include "platform/core/LocalTime.h"

struct TOutage {
    std::int64_t From = 0;
    std::int64_t To = 0;
    std::int64_t Disconnected = 0;  // seconds of it
    std::int64_t Unknown = 0;
    bool BeganBefore = false;  // it began on the day before
    bool GoesOn = false;       // it goes on into the next day
    std::int64_t Length() const { return To - From; }
};

struct TDay {
    TLocalDate Date;
    std::int64_t Start = 0;  // the day's first instant
    std::int64_t End = 0;    // the next day's first instant
    std::int64_t Connected = 0;
    std::int64_t Disconnected = 0;
    std::int64_t Unknown = 0;
    std::int64_t FromLog = 0;  // of Connected: the log's periods before the journal
    int Drops = 0;
    std::vector<TOutage> Outages;
    std::vector<TSpan> Spans;  // clipped to the day, when asked for

    std::int64_t Watched() const { return Connected + Disconnected + Unknown; }
    std::int64_t LongestOutage() const;
};

// The days from `first` to `last`, both included, with the figures of the parts of `spans`
// (oldest first, not overlapping) that fall in each, and with `keepSpans` those parts too.
std::vector<TDay> SplitIntoDays(const std::vector<TSpan>& spans, TLocalDate first, TLocalDate last,
                                bool keepSpans);
