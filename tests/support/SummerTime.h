// Instants on each side of both summer-time changes of Berlin's year 2002, with their readings
// on Berlin's wall clock: the cases for Now and for the readings with their offset from UTC,
// shared by the tests of each system's clock.
#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "platform/core/OsClock.h"
#include "platform/core/SysUtils.h"

// A local date and time.
inline TDateTime LocalAt(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// An instant given in UTC: date, time and milliseconds.
inline std::chrono::system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi,
                                                 int s, int ms = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

inline std::vector<std::pair<std::chrono::system_clock::time_point, TDateTime>> BerlinReadings() {
    return {
        {Utc(2002, 3, 14, 7, 15, 2, 250), LocalAt(2002, 3, 14, 8, 15, 2, 250)},
        {Utc(2002, 3, 31, 0, 59, 59), LocalAt(2002, 3, 31, 1, 59, 59)},  // the last winter second
        {Utc(2002, 3, 31, 1, 0, 0), LocalAt(2002, 3, 31, 3, 0, 0)},      // summer time begins
        {Utc(2002, 10, 27, 0, 59, 59), LocalAt(2002, 10, 27, 2, 59, 59)},
        {Utc(2002, 10, 27, 1, 0, 0), LocalAt(2002, 10, 27, 2, 0, 0)},  // the hour comes again
        {Utc(2002, 12, 31, 23, 30, 0), LocalAt(2003, 1, 1, 0, 30, 0)},
    };
}

// Now reads each instant of the installed clock on the local wall clock of the process, which
// the caller has put in Berlin's time zone.
inline void ExpectBerlinReadings() {
    for (const auto& [instant, local] : BerlinReadings()) {
        const TOverride clock(ClockSeam(), [instant] { return instant; });
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", Now()),
                  FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", local));
    }
}

// The readings with their offset: the hour that comes twice in October is told apart by it.
inline void ExpectBerlinIsoTimes() {
    const std::pair<std::chrono::system_clock::time_point, const char*> cases[] = {
        {Utc(2002, 3, 14, 7, 15, 2, 999), "2002-03-14T08:15:02+01:00"},  // no rounding up
        {Utc(2002, 3, 31, 0, 59, 59), "2002-03-31T01:59:59+01:00"},
        {Utc(2002, 3, 31, 1, 0, 0), "2002-03-31T03:00:00+02:00"},
        {Utc(2002, 10, 27, 0, 30, 0), "2002-10-27T02:30:00+02:00"},
        {Utc(2002, 10, 27, 1, 30, 0), "2002-10-27T02:30:00+01:00"},
        {Utc(2002, 12, 31, 23, 30, 0), "2003-01-01T00:30:00+01:00"},
    };
    for (const auto& [instant, reading] : cases) EXPECT_EQ(FormatIsoLocalTime(instant), reading);
}
