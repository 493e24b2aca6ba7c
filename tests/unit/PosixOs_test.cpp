// The core's POSIX backend: the locale's separators, the local time of the process's time zone,
// and file names.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/core/SysUtils.h"
#include "platform/os/posix/PosixLocale.h"
#include "tests/support/SummerTime.h"
#include "tests/support/TimeZone.h"

namespace {
// strftime-style date and time patterns, paired with the separators expected from them.
struct LocaleCase {
    const char* dateFormat;
    const char* timeFormat;
    char date;
    char time;
};

// A pattern with no single separator character, or an empty pattern, is expected to give the
// defaults '/' and ':'. Flags such as "%-d", blanks around the separator and combined fields like
// %D or %R must not hide it.
TEST(FormatSettingsFromPatterns, FindsTheSeparatorsOfTheLocale) {
    const LocaleCase cases[] = {
        {"%m/%d/%y", "%H:%M:%S", '/', ':'},          // C
        {"%d.%m.%Y", "%T", '.', ':'},                // de_DE
        {"%Y-%m-%d", "%H.%M.%S", '-', '.'},          // sv_SE, fi_FI time
        {"%-d.%-m.%Y", "%r", '.', ':'},              // flags before the field
        {"%d. %m. %Y", "%H:%M", '.', ':'},           // blanks around the separator
        {"%D", "%R", '/', ':'},                      // combined fields
        {"%Y年%m月%d日", "%H時%M分%S秒", '/', ':'},  // no single separator: the defaults
        {"", "", '/', ':'},
    };
    for (const auto& c : cases) {
        const TFormatSettings s = FormatSettingsFromPatterns(c.dateFormat, c.timeFormat);
        EXPECT_EQ(s.DateSeparator, c.date) << c.dateFormat;
        EXPECT_EQ(s.TimeSeparator, c.time) << c.timeFormat;
    }
}

TEST(Now, IsTheLocalReadingOfTheClocksInstant) {
    // The zone stays in force only while this object lives.
    const TScopedTimeZone berlin("Europe/Berlin");
    ExpectBerlinReadings();
}

// Offsets of both signs, in whole hours and not, on each side of the summer-time changes.
TEST(FormatIsoLocalTime, GivesTheReadingWithItsOffset) {
    {
        const TScopedTimeZone berlin("Europe/Berlin");
        ExpectBerlinIsoTimes();
    }
    // Every expected reading ends in the zone's offset at that instant. Kolkata at 20:00 UTC plus
    // 5:30 moves past midnight into the 11th. Lord Howe's summer shift is half an hour, so it
    // reads +11:00 in January and +10:30 in July.
    const struct {
        const char* zone;
        std::chrono::system_clock::time_point instant;
        const char* reading;
    } cases[] = {
        {"UTC", Utc(2026, 12, 17, 3, 5, 6), "2026-12-17T03:05:06+00:00"},
        {"America/New_York", Utc(2026, 1, 10, 12, 0, 0), "2026-01-10T07:00:00-05:00"},
        {"America/New_York", Utc(2026, 7, 10, 12, 0, 0), "2026-07-10T08:00:00-04:00"},
        {"America/St_Johns", Utc(2026, 1, 10, 12, 0, 0), "2026-01-10T08:30:00-03:30"},
        {"Asia/Kolkata", Utc(2026, 1, 10, 20, 0, 0), "2026-01-11T01:30:00+05:30"},
        {"Australia/Lord_Howe", Utc(2026, 1, 10, 12, 0, 0), "2026-01-10T23:00:00+11:00"},
        {"Australia/Lord_Howe", Utc(2026, 7, 10, 12, 0, 0), "2026-07-10T22:30:00+10:30"},
    };
    for (const auto& c : cases) {
        const TScopedTimeZone zone(c.zone);
        EXPECT_EQ(FormatIsoLocalTime(c.instant), c.reading) << c.zone;
    }
}

// The uptime counts what passed, and a test may install its own.
TEST(Uptime, IsTheSystemsUnlessOneIsInstalled) {
    const auto before = Uptime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // At least the 20 ms slept must have passed by the system's count.
    EXPECT_GE((Uptime() - before).count(), 20);
    // For as long as this override lives, Uptime returns the installed 42 ms.
    const TOverride uptime(UptimeSeam(), [] { return std::chrono::milliseconds(42); });
    EXPECT_EQ(Uptime().count(), 42);
}

// The clock override ends with its block before Now is called, so Now must read the system clock
// again.
TEST(Now, FallsBackToTheSystemClock) {
    {
        const TOverride clock(ClockSeam(), [] { return Utc(2002, 3, 14, 7, 15, 2); });
    }
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const TDateTime wall = LocalAt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec);
    // TDateTime counts days, so 2.0 / 86400 allows two seconds between the two readings.
    EXPECT_NEAR(Now(), wall, 2.0 / 86'400);
}

// Runs each test from /tmp, so relative names expand against a known folder, and restores the
// previous folder afterwards.
class FileNames : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path("/tmp");
    }
    void TearDown() override { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

// Expansion works on the text alone: "." and ".." are resolved, doubled slashes collapse, ".."
// cannot climb above "/", a trailing slash stays and an empty name stays empty.
TEST_F(FileNames, ExpandFileNameMakesAbsoluteByTheLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"zelmar-status", "/tmp/zelmar-status"},
        {"./bin/../zelmar-status", "/tmp/zelmar-status"},
        {"../opt//zelmar/./zelmar-status", "/opt/zelmar/zelmar-status"},
        {"/opt/zelmar/", "/opt/zelmar/"},
        {"/../..", "/"},
        {"", ""},
    };
    for (const auto& [name, expanded] : cases) EXPECT_EQ(ExpandFileName(name), expanded) << name;
}

TEST_F(FileNames, ExtractFilePathKeepsTheTrailingDelimiter) {
    EXPECT_EQ(ExtractFilePath("/opt/zelmar/zelmar-status"), "/opt/zelmar/");
    EXPECT_EQ(ExtractFilePath("/zelmar-status"), "/");
    EXPECT_EQ(ExtractFilePath("/opt/zelmar/"), "/opt/zelmar/");
    // A name without any delimiter has an empty path.
    EXPECT_EQ(ExtractFilePath("zelmar-status"), "");
}
}  // namespace
