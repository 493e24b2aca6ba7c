// Instants and the local calendar: the local date and wall-clock reading of an instant, and the
// instant at which a local date or reading begins, by the system's time zone rules (summer time
// included). Instants are whole seconds since 1970 UTC.
#pragma once

#include <cstdint>
#include <ctime>

struct TLocalDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    auto operator<=>(const TLocalDate&) const = default;
};

// The seconds from 1970-01-01 00:00:00 to the given date and time, all read on one clock
// without offset: UTC for an instant, or a wall-clock reading taken as if it were UTC.
constexpr std::int64_t CivilSeconds(int year, int month, int day, std::int64_t secondOfDay = 0) {
    // Days from the civil date (H. Hinnant's algorithm: March-based years, 400-year eras).
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return (static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468) * 86400 + secondOfDay;
}

// The date `days` after `date` (before it for a negative count).
TLocalDate AddDays(TLocalDate date, int days);

// The instant the clock gives (ClockSeam, else the system's), in whole seconds.
std::int64_t CurrentInstant();

// The local date of `instant`.
TLocalDate LocalDateOf(std::int64_t instant);

// The local wall-clock reading of `instant` taken as if it were UTC, so that the reading minus
// the instant is the UTC offset in force at the instant.
std::int64_t WallClockOf(std::int64_t instant);

// The first instant at which the local wall clock shows `date` and `secondOfDay` or a later
// reading: in an hour that comes twice, the first of the two; in one that summer time skips,
// the moment it began.
std::int64_t LocalInstant(TLocalDate date, std::int64_t secondOfDay);

// The first instant of the local day `date`.
inline std::int64_t LocalDayStart(TLocalDate date) {
    return LocalInstant(date, 0);
}
