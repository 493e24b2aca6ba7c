// AdjustLineBreaks, Format, FormatDateTime and its separators, the date encoders, the clock seam
// and the file-name helpers.
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/posix/Locale.h"
#include "tests/support/TimeZone.h"

namespace {
TEST(AdjustLineBreaks, MakesEveryKindOfLineBreakCrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"no break", "no break"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AdjustLineBreaks(in), out) << in;
}

TEST(Format, FillsPlaceholdersLeftToRight) {
    EXPECT_EQ(Format("Hardware %s, Software %s", {"R1.0", "V2.07"}),
              "Hardware R1.0, Software V2.07");
    EXPECT_EQ(Format("DNS = %s, %s", {"1.2.3.4", ""}), "DNS = 1.2.3.4, ");
    EXPECT_EQ(Format(" = %dd ", {Int64{2}}), " = 2d ");
    EXPECT_EQ(Format(" = %dd ", {Int64{-5'000'000'000}}), " = -5000000000d ");
    EXPECT_EQ(Format("%d%% of %s", {Integer{50}, AnsiString("caf\xE9")}), "50% of caf\xE9");
    EXPECT_EQ(Format("no placeholders", {}), "no placeholders");
}

TEST(Format, RaisesForPatternsThatDoNotFitTheArguments) {
    EXPECT_THROW(Format("%s and %s", {"one"}), EConvertError);
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s", {Int64{1}}), EConvertError);
    EXPECT_THROW(Format("%x", {Int64{1}}), EConvertError);
    EXPECT_THROW(Format("100%", {}), EConvertError);
}

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

const TDateTime start = At(2002, 3, 14, 8, 15, 2);
constexpr TDateTime oneMs = 1.0 / 86'400'000;

struct DateCase {
    const char* name;
    char dateSeparator;
    char timeSeparator;
    const char* pattern;
    TDateTime value;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatDateTimeTest : public testing::TestWithParam<DateCase> {
  protected:
    void SetUp() override {
        saved_ = FormatSettings;
        FormatSettings.DateSeparator = GetParam().dateSeparator;
        FormatSettings.TimeSeparator = GetParam().timeSeparator;
    }
    void TearDown() override { FormatSettings = saved_; }

  private:
    TFormatSettings saved_;
};

TEST_P(FormatDateTimeTest, Writes) {
    EXPECT_EQ(FormatDateTime(GetParam().pattern, GetParam().value), GetParam().expected);
}

constexpr const char* stamp = "dd/mm/yyyy hh:nn:ss";
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDateTimeTest,
    testing::Values(
        DateCase{"Start", '/', ':', stamp, start, "14/03/2002 08:15:02"},
        DateCase{"End", '/', ':', stamp, At(2002, 3, 15, 9, 20, 47), "15/03/2002 09:20:47"},
        DateCase{"GermanDates", '.', ':', stamp, start, "14.03.2002 08:15:02"},
        DateCase{"OwnTimeSeparator", '-', '.', stamp, start, "14-03-2002 08.15.02"},
        DateCase{"Afternoon", '/', ':', "hh", At(2002, 3, 14, 23, 0, 0), "23"},
        DateCase{"Period", '/', ':', "hh:nn:ss", At(2002, 3, 15, 9, 20, 47) - start, "01:05:45"},
        DateCase{"SevenSeconds", '/', ':', "hh:nn:ss", At(2002, 3, 14, 8, 15, 9) - start,
                 "00:00:07"},
        DateCase{"FiftyHours", '/', ':', "hh:nn:ss", At(2002, 3, 16, 10, 18, 2) - start,
                 "02:03:00"},
        DateCase{"ClockSetBack", '/', ':', "hh:nn:ss", At(2002, 3, 14, 7, 15, 0) - start,
                 "01:00:02"},
        DateCase{"ClockSetBackDays", '/', ':', "hh:nn:ss", At(2002, 3, 12, 6, 15, 2) - start,
                 "02:00:00"},
        DateCase{"SecondsCut", '/', ':', "hh:nn:ss", At(2002, 3, 14, 8, 15, 2, 999), "08:15:02"},
        DateCase{"RoundedToMilliseconds", '/', ':', stamp,
                 At(2002, 3, 14, 23, 59, 59, 999) + 0.6 * oneMs, "15/03/2002 00:00:00"},
        DateCase{"ShortFields", '/', ':', "d/m/yy h:n:s.zzz", At(2002, 3, 4, 8, 5, 2, 7),
                 "4/3/02 8:5:2.007"},
        DateCase{"QuotedAndCapitals", '.', ':', "'dd/mm' DD\"/\"MM", start, "dd/mm 14/03"}),
    [](const auto& info) { return info.param.name; });

// The whole days of a period, beside the time that FormatDateTime shows of it.
TEST(PeriodDays, AreTheDifferenceCutTowardZero) {
    EXPECT_EQ(Trunc(At(2002, 3, 15, 9, 20, 47) - start), 1);
    EXPECT_EQ(Trunc(At(2002, 3, 16, 10, 18, 2) - start), 2);
    EXPECT_EQ(Trunc(At(2002, 3, 14, 8, 15, 9) - start), 0);
    EXPECT_EQ(Trunc(At(2002, 3, 14, 7, 15, 0) - start), 0);
    EXPECT_EQ(Trunc(At(2002, 3, 12, 6, 15, 2) - start), -2);
}

TEST(EncodeDate, CountsDaysFromTheEndOf1899AndRefusesDatesThatDoNotExist) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2002, 3, 14), 37329.0);
    EXPECT_EQ(EncodeDate(2000, 2, 29), EncodeDate(2000, 3, 1) - 1);
    EXPECT_THROW(EncodeDate(2002, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2002, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_EQ(FormatDateTime(stamp, -1.25), "29/12/1899 06:00:00");
}

struct LocaleCase {
    const char* dateFormat;
    const char* timeFormat;
    char date;
    char time;
};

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

// An instant given in UTC: date, time and milliseconds.
std::chrono::system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s,
                                          int ms = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

// The installed clock gives instants; Now reads them on the local wall clock, here in a zone
// with summer time, on each side of both changes.
TEST(Now, IsTheLocalReadingOfTheClocksInstant) {
    const TScopedTimeZone berlin("Europe/Berlin");
    const std::pair<std::chrono::system_clock::time_point, TDateTime> cases[] = {
        {Utc(2002, 3, 14, 7, 15, 2, 250), At(2002, 3, 14, 8, 15, 2, 250)},
        {Utc(2002, 3, 31, 0, 59, 59), At(2002, 3, 31, 1, 59, 59)},  // the last winter second
        {Utc(2002, 3, 31, 1, 0, 0), At(2002, 3, 31, 3, 0, 0)},      // summer time begins
        {Utc(2002, 10, 27, 0, 59, 59), At(2002, 10, 27, 2, 59, 59)},
        {Utc(2002, 10, 27, 1, 0, 0), At(2002, 10, 27, 2, 0, 0)},  // the hour comes again
        {Utc(2002, 12, 31, 23, 30, 0), At(2003, 1, 1, 0, 30, 0)},
    };
    for (const auto& [instant, local] : cases) {
        UseClock([instant] { return instant; });
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", Now()),
                  FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", local));
    }
    UseClock({});
}

TEST(Now, FallsBackToTheSystemClock) {
    UseClock([] { return Utc(2002, 3, 14, 7, 15, 2); });
    UseClock({});
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const TDateTime wall = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec);
    EXPECT_NEAR(Now(), wall, 2.0 / 86'400);
}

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
    EXPECT_EQ(ExtractFilePath("zelmar-status"), "");
}
}  // namespace
