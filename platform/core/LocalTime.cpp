// The local calendar from the one thing the system tells of its time zone: the wall-clock
// reading of an instant. Local times are found among the instants that the offsets in force
// around them give, so that both summer-time changes, and zones that skip midnight, come out as
// the system's rules have them.
#include "platform/core/LocalTime.h"

#include <algorithm>
#include <chrono>

#include "platform/core/OsClock.h"

namespace {
constexpr std::int64_t secondsPerDay = 86400;

std::int64_t ReadingOf(const std::tm& fields) {
    return CivilSeconds(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                        fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec);
}
}  // namespace

TLocalDate AddDays(TLocalDate date, int days) {
    using namespace std::chrono;
    const year_month_day moved{sys_days{year{date.Year} / date.Month / date.Day} +
                               std::chrono::days{days}};
    return {static_cast<int>(moved.year()), static_cast<int>(unsigned{moved.month()}),
            static_cast<int>(unsigned{moved.day()})};
}

std::int64_t CurrentInstant() {
    using namespace std::chrono;
    const TClock& clock = ClockSeam().Get();
    const system_clock::time_point now = clock ? clock() : system_clock::now();
    return floor<seconds>(now.time_since_epoch()).count();
}

TLocalDate LocalDateOf(std::int64_t instant) {
    const std::tm fields = backend::LocalCalendarTime(static_cast<std::time_t>(instant));
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}

std::int64_t WallClockOf(std::int64_t instant) {
    return ReadingOf(backend::LocalCalendarTime(static_cast<std::time_t>(instant)));
}

std::int64_t LocalInstant(TLocalDate date, std::int64_t secondOfDay) {
    const std::int64_t reading = CivilSeconds(date.Year, date.Month, date.Day, secondOfDay);
    // No zone changes its offset twice within a day of a reading: the offsets in force a day
    // before, at and a day after it are all it can have.
    std::int64_t candidates[3];
    int n = 0;
    for (const std::int64_t around : {reading - secondsPerDay, reading, reading + secondsPerDay})
        candidates[n++] = reading - (WallClockOf(around) - around);
    std::int64_t found = INT64_MAX;
    for (const std::int64_t c : candidates)
        if (WallClockOf(c) == reading) found = std::min(found, c);
    if (found != INT64_MAX) return found;
    // A reading the clock skips: the first instant whose reading passes it lies between the
    // candidates, where the reading only grows.
    std::int64_t low = *std::min_element(candidates, candidates + n);
    std::int64_t high = *std::max_element(candidates, candidates + n);
    if (WallClockOf(low) >= reading || WallClockOf(high) < reading) return candidates[1];
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (WallClockOf(middle) >= reading ? high : low) = middle;
    }
    return high;
}
