// The days' figures in one pass over the spans; the day boundaries come from the system's time
// zone rules, so that a day with a summer-time change has its 23 or 25 hours.
#include "app/history/DayFigures.h"

#include <algorithm>

std::int64_t TDay::LongestOutage() const {
    std::int64_t longest = 0;
    for (const TOutage& outage : Outages) longest = std::max(longest, outage.Length());
    return longest;
}

std::vector<TDay> SplitIntoDays(const std::vector<TSpan>& spans, TLocalDate first, TLocalDate last,
                                bool keepSpans) {
    std::vector<TDay> days;
    std::int64_t start = LocalDayStart(first);
    for (TLocalDate date = first; date <= last;) {
        const TLocalDate next = AddDays(date, 1);
        const std::int64_t end = LocalDayStart(next);
        TDay day;
        day.Date = date;
        day.Start = start;
        day.End = end;
        days.push_back(std::move(day));
        date = next;
        start = end;
    }
    if (days.empty()) return days;

    // The first span that reaches into the first day.
    auto span = std::partition_point(spans.begin(), spans.end(),
                                     [&](const TSpan& s) { return s.To <= days.front().Start; });
    const auto notConnected = [](const TSpan& s) { return s.State != Connected && !s.FromLog; };
    for (TDay& day : days) {
        // Spans that end in an earlier day are behind; a span that crosses midnight is met again.
        while (span != spans.end() && span->To <= day.Start) ++span;
        for (auto s = span; s != spans.end() && s->From < day.End; ++s) {
            const TSpan part{std::max(s->From, day.Start), std::min(s->To, day.End), s->State,
                             s->FromLog};
            const std::int64_t length = part.To - part.From;
            if (keepSpans) day.Spans.push_back(part);
            switch (part.State) {
                case Connected:
                    day.Connected += length;
                    if (part.FromLog) day.FromLog += length;
                    break;
                case Disconnected:
                    day.Disconnected += length;
                    break;
                case Unknown:
                    day.Unknown += length;
                    break;
            }
            const bool afterConnected = s != spans.begin() && (s - 1)->To == s->From &&
                                        (s - 1)->State == Connected && !(s - 1)->FromLog;
            if (!notConnected(*s)) continue;
            if (afterConnected && s->From >= day.Start) ++day.Drops;
            // An outage goes on while the spans touch and stay not connected.
            const bool continues =
                s != spans.begin() && (s - 1)->To == s->From && notConnected(*(s - 1));
            if (continues && part.From > day.Start) {
                TOutage& outage = day.Outages.back();
                outage.To = part.To;
                (part.State == Disconnected ? outage.Disconnected : outage.Unknown) += length;
            } else {
                TOutage outage{part.From, part.To};
                outage.BeganBefore = continues || s->From < day.Start;
                (part.State == Disconnected ? outage.Disconnected : outage.Unknown) += length;
                day.Outages.push_back(outage);
            }
            const bool goesOn =
                s->To > day.End || (s->To == day.End && s + 1 != spans.end() &&
                                    (s + 1)->From == s->To && notConnected(*(s + 1)));
            if (goesOn) day.Outages.back().GoesOn = true;
        }
    }
    return days;
}
