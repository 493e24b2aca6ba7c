// AdjustLineBreaks, Format, FormatDateTime and its separators, and the date encoders.
#include "platform/core/SysUtils.h"

#include <gtest/gtest.h>

namespace {
// "\n", "\r" and "\r\n" each count as one break. "\n\r" is two breaks, a newline and then a lone
// return. "\r\r\n\n" splits as "\r", "\r\n", "\n", which gives three CRLFs.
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

// "%d" takes Int64 or Integer and prints a value beyond 32 bits whole. "%%" gives one '%', and a
// high byte in an AnsiString passes through unchanged.
TEST(Format, FillsPlaceholdersLeftToRight) {
    EXPECT_EQ(Format("Hardware %s, Software %s", {"R1.0", "V2.07"}),
              "Hardware R1.0, Software V2.07");
    EXPECT_EQ(Format("DNS = %s, %s", {"1.2.3.4", ""}), "DNS = 1.2.3.4, ");
    EXPECT_EQ(Format(" = %dd ", {Int64{2}}), " = 2d ");
    EXPECT_EQ(Format(" = %dd ", {Int64{-5'000'000'000}}), " = -5000000000d ");
    EXPECT_EQ(Format("%d%% of %s", {Integer{50}, AnsiString("caf\xE9")}), "50% of caf\xE9");
    EXPECT_EQ(Format("no placeholders", {}), "no placeholders");
}

// In turn: too few arguments, a string for %d, a number for %s, an unknown conversion, and a '%'
// with nothing after it.
TEST(Format, RaisesForPatternsThatDoNotFitTheArguments) {
    EXPECT_THROW(Format("%s and %s", {"one"}), EConvertError);
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s", {Int64{1}}), EConvertError);
    EXPECT_THROW(Format("%x", {Int64{1}}), EConvertError);
    EXPECT_THROW(Format("100%", {}), EConvertError);
}

// TDateTime holds days as its whole part and the time of day as its fraction, so a date and a time
// are added.
TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

const TDateTime start = At(2002, 3, 14, 8, 15, 2);
// One millisecond as a fraction of a day, since a day has 86,400,000 milliseconds.
constexpr TDateTime oneMs = 1.0 / 86'400'000;

struct DateCase {
    const char* name;
    char dateSeparator;
    char timeSeparator;
    const char* pattern;
    TDateTime value;
    const char* expected;
};

// gtest prints a case by its name alone in failure messages and test names.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

// FormatSettings is global, so it is saved and restored around each case to keep one case's
// separators out of the next.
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

// The '/' and ':' in a pattern are replaced by the settings' separators, as the GermanDates and
// OwnTimeSeparator cases show.
constexpr const char* stamp = "dd/mm/yyyy hh:nn:ss";
// A period formatted with "hh:nn:ss" shows only the time part of the difference. One day and
// 1:05:45 shows 01:05:45, and a negative difference shows its time part without a sign.
// Milliseconds are cut, but 0.6 ms past 23:59:59.999 rolls over to midnight of the next day.
// Quoted text is kept as it is, and capitals act like small letters.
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
    // These match the Period cases above: FiftyHours is 2 days and 02:03:00. The one-hour set-back
    // is less than a day, so it is 0 and not -1.
    EXPECT_EQ(Trunc(At(2002, 3, 15, 9, 20, 47) - start), 1);
    EXPECT_EQ(Trunc(At(2002, 3, 16, 10, 18, 2) - start), 2);
    EXPECT_EQ(Trunc(At(2002, 3, 14, 8, 15, 9) - start), 0);
    EXPECT_EQ(Trunc(At(2002, 3, 14, 7, 15, 0) - start), 0);
    EXPECT_EQ(Trunc(At(2002, 3, 12, 6, 15, 2) - start), -2);
}

TEST(EncodeDate, CountsDaysFromTheEndOf1899AndRefusesDatesThatDoNotExist) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2002, 3, 14), 37329.0);
    // This passes only because a leap year is known to have 29 February.
    EXPECT_EQ(EncodeDate(2000, 2, 29), EncodeDate(2000, 3, 1) - 1);
    EXPECT_THROW(EncodeDate(2002, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2002, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    // Day -1 comes from the whole part, and the fraction 0.25 gives 0.25 × 24 h = 06:00.
    EXPECT_EQ(FormatDateTime(stamp, -1.25), "29/12/1899 06:00:00");
}

}  // namespace
