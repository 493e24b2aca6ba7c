// The local calendar by the system's time zone rules: where local days begin and which instant a
// wall-clock reading names, around both summer-time changes. Runs in Berlin's time zone.
#include "platform/core/LocalTime.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "tests/support/TimeZone.h"
#endif

namespace {
constexpr std::int64_t Utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return CivilSeconds(y, mo, d, h * 3600 + mi * 60 + s);
}

TEST(LocalInstant, FollowsBerlinsSummerTime) {
    struct Case {
        TLocalDate date;
        int hour, minute;
        std::int64_t instant;
    } const cases[] = {
        {{2026, 1, 10}, 0, 0, Utc(2026, 1, 9, 23)},
        {{2026, 3, 29}, 0, 0, Utc(2026, 3, 28, 23)},  // a day of 23 hours begins in winter
        {{2026, 3, 30}, 0, 0, Utc(2026, 3, 29, 22)},  // and ends in summer
        {{2026, 3, 29}, 2, 30, Utc(2026, 3, 29, 1)},  // skipped: when summer time began
        {{2026, 3, 29}, 3, 0, Utc(2026, 3, 29, 1)},
        {{2026, 10, 25}, 0, 0, Utc(2026, 10, 24, 22)},  // a day of 25 hours
        {{2026, 10, 26}, 0, 0, Utc(2026, 10, 25, 23)},
        {{2026, 10, 25}, 2, 30, Utc(2026, 10, 25, 0, 30)},  // twice: the first
        {{2026, 12, 31}, 23, 59, Utc(2026, 12, 31, 22, 59)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalInstant(c.date, c.hour * 3600 + c.minute * 60), c.instant)
            << c.date.Month << "-" << c.date.Day << " " << c.hour << ":" << c.minute;
    }
}

TEST(LocalDateOf, TurnsAtLocalMidnight) {
    EXPECT_EQ(LocalDateOf(Utc(2026, 3, 28, 22, 59, 59)), (TLocalDate{2026, 3, 28}));
    EXPECT_EQ(LocalDateOf(Utc(2026, 3, 28, 23)), (TLocalDate{2026, 3, 29}));
    EXPECT_EQ(LocalDateOf(Utc(2026, 10, 25, 22, 59, 59)), (TLocalDate{2026, 10, 25}));
    EXPECT_EQ(AddDays({2026, 12, 31}, 1), (TLocalDate{2027, 1, 1}));
    EXPECT_EQ(AddDays({2028, 3, 1}, -1), (TLocalDate{2028, 2, 29}));
    EXPECT_EQ(WallClockOf(Utc(2026, 7, 1, 10)) - Utc(2026, 7, 1, 10), 7200);
}

#ifndef _WIN32
TEST(LocalDayStart, IsTheFirstMomentOfADayWhoseMidnightWasSkipped) {
    // Brazil's summer time of 2018 began at midnight: 4 November had no 00:00.
    const TScopedTimeZone saoPaulo("America/Sao_Paulo");
    EXPECT_EQ(LocalDayStart({2018, 11, 4}), Utc(2018, 11, 4, 3));
    EXPECT_EQ(LocalDayStart({2018, 11, 5}), Utc(2018, 11, 5, 2));
}
#endif
}  // namespace
