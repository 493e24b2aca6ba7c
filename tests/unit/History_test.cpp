// Journals (and logs) with known answers, worked out by hand: each router's days as the report
// counts them. Runs in Berlin's time zone (+01:00 in winter, +02:00 in summer).
#include "app/history/History.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/history/Report.h"
#include "app/history/ReportText.h"
#include "platform/core/OsClock.h"

namespace {
// One line of the journal as its writer makes it.
std::string L(const char* time, const char* router, const char* process, const char* event,
              const char* state, const char* detail = "") {
    // Fields go out in the header's order with version 1 first; the ",," pair always leaves wan_ip
    // empty, and detail comes last, so a gap line carries its start time there and an end line its
    // reason. Each line ends in CRLF.
    return std::string("1,") + time + "," + router + "," + process + "," + event + "," + state +
           ",," + detail + "\r\n";
}

// Only some cases begin with this column row, so journals are read both with and without it.
const std::string header = "version,time,router,process,event,state,wan_ip,detail\r\n";

// Formats an instant as local wall-clock time with its UTC offset, the form in which Summary
// prints outage bounds.
std::string Clock(std::int64_t instant) {
    // WallClockOf gives the local reading in seconds, so reading minus instant is the zone's
    // offset: 3600 in Berlin's winter, 7200 in summer.
    const std::int64_t reading = WallClockOf(instant);
    // C++ % keeps the dividend's sign, so adding 86400 and taking % again keeps a reading before
    // 1970 in 0..86399; -1 becomes 86399, which prints as 23:59:59.
    const std::int64_t second = ((reading % 86400) + 86400) % 86400;
    // The offset in minutes, such as 120 in summer.
    const std::int64_t offset = (reading - instant) / 60;
    char text[32];
    // %+03d always prints the sign and two digits: 120 minutes gives offset/60 = 2 and offset%60 =
    // 0, so half past two in summer prints as 02:30:00+02:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d%+03d:%02d", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60),
                  static_cast<int>(offset / 60), static_cast<int>(offset % 60));
    return text;
}

// A router's days in a few words: date, watched, connected, disconnected, unknown, longest
// outage, drops, the log's share; then the outages, "<" one that began the day before, ">" one
// that goes on.
std::string Summary(const TRouterDays& router) {
    // Each router's block starts with its name on a line of its own, and its days follow in the
    // report's order.
    std::string text = router.Router + "\n";
    for (const TDay& day : router.Days) {
        // (End - Start)/3600 is the day's length in whole hours: 24 normally, 23 on 2026-03-29
        // when 02:00 jumps to 03:00, and 25 on 2026-10-25 when 03:00 falls back to 02:00.
        text += DateText(day.Date) + " (" + std::to_string((day.End - day.Start) / 3600) +
                " h) W " + Duration(day.Watched()) + " C " + Duration(day.Connected) + " D " +
                Duration(day.Disconnected) + " U " + Duration(day.Unknown) + " L " +
                Duration(day.LongestOutage()) + " drops " + std::to_string(day.Drops) + " " +
                Availability(day);
        // The log's share is printed only when it is nonzero, so a day the log never touched ends
        // at the availability.
        if (day.FromLog) text += " log " + Duration(day.FromLog);
        text += "\n";
        // Outages print one per line, indented by two spaces, each closed by OutageKind's text,
        // such as "unknown, disconnected".
        for (const TOutage& o : day.Outages) {
            // An outage running to the day's end prints 24:00:00, because Clock(o.To) would show
            // the next day's 00:00:00; in DropAcrossMidnight the first day's outage reads
            // 23:30:00+01:00 - 24:00:00> and the second day's <00:00:00+01:00 - 00:45:00+01:00.
            text += std::string("  ") + (o.BeganBefore ? "<" : "") + Clock(o.From) + " - " +
                    (o.To == day.End ? "24:00:00" : Clock(o.To)) + (o.GoesOn ? ">" : "") + " " +
                    OutageKind(o) + "\n";
        }
    }
    return text;
}

// One journal with its known answers; the name also names the generated test.
struct TCase {
    const char* name;
    std::string journal;
    // Text for HistoryOf's second input; it is empty except in LogBeforeTheJournal, where its
    // periods count as connected.
    std::string log;
    const char* now;  // the clock's instant, as a journal time
    // Passed as TReportOptions::Days: how many days the report shows, ending with now's day; with
    // now on 2026-12-16 and 2, the summary holds 2026-12-15 and 2026-12-16.
    int days;
    std::string expected;  // every router's summary
    // Lines the journal reader should skip, compared field by field; the cases fill them in the
    // order Cut, NewerVersion, NotText, Unreadable, so CutLastLine's {1, 0, 0, 0} is its one cut
    // line and UnknownVersion's {0, 2, 1, 0} its two newer lines and one line of bytes.
    TSkipped skipped;
};

class HistoryTest : public ::testing::TestWithParam<TCase> {};

TEST_P(HistoryTest, CountsTheDaysAsWorkedOutByHand) {
    const TCase& c = GetParam();
    std::int64_t now = 0;
    // The case's now is written like a journal time; a malformed one stops the test before any
    // counting.
    ASSERT_TRUE(ReadJournalTime(c.now, now));
    // While clock lives, the clock seam answers with now, so the days the report shows follow from
    // the case and not from when the test runs.
    const TOverride clock(ClockSeam(), [now] {
        return std::chrono::system_clock::time_point{std::chrono::seconds{now}};
    });
    // The journal and the log go in as whole texts; the skip counts checked below come out on
    // history.Journal.
    const THistory history = HistoryOf(c.journal, c.log);
    TReportOptions options;
    options.Days = c.days;
    // Only Days is set; every other option keeps its default.
    const THistoryReport report = ReportOf(history, options);
    std::string summary;
    for (const TRouterDays& router : report.Routers) summary += Summary(router);
    EXPECT_EQ(summary, c.expected);
    // Skip counts come from the journal alone: the log's "not a period" line in
    // LogBeforeTheJournal is not among them, and that case expects all four to be zero.
    EXPECT_EQ(history.Journal.Cut, c.skipped.Cut);
    EXPECT_EQ(history.Journal.NewerVersion, c.skipped.NewerVersion);
    EXPECT_EQ(history.Journal.NotText, c.skipped.NotText);
    EXPECT_EQ(history.Journal.Unreadable, c.skipped.Unreadable);
}

const char* const r1 = "127.0.0.1";
const char* const r2 = "127.0.0.2";

// Availability in the expected texts is Connected over Watched. In DropAcrossMidnight the first
// day watches 22:00 to 24:00, 1:30 connected and 0:30 down, giving 75.00 %; the second watches
// 00:00 to 02:00, 1:15 of 2:00, giving 62.50 %, with no drop, since the link fell the evening
// before. In UnknownAcrossFallBack the watch runs from 01:00+02:00 to 05:00+01:00, five real hours
// with 0:45 unknown, so 4:15 of 5:00 is 85.00 %.
INSTANTIATE_TEST_SUITE_P(
    Journals, HistoryTest,
    ::testing::Values(
        TCase{"DropAcrossMidnight",
              header + L("2026-12-15T22:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-15T22:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-15T23:30:00+01:00", r1, "100", "state", "1") +
                  L("2026-12-16T00:45:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T02:00:00+01:00", r1, "100", "end", "0", "closed"),
              "",
              "2026-12-16T12:00:00+01:00",
              2,
              "127.0.0.1\n"
              "2026-12-15 (24 h) W 2:00:00 C 1:30:00 D 0:30:00 U 0:00:00 L 0:30:00 drops 1 "
              "75.00 %\n"
              "  23:30:00+01:00 - 24:00:00> disconnected\n"
              "2026-12-16 (24 h) W 2:00:00 C 1:15:00 D 0:45:00 U 0:00:00 L 0:45:00 drops 0 "
              "62.50 %\n"
              "  <00:00:00+01:00 - 00:45:00+01:00 disconnected\n",
              {}},
        // Summer time begins at 02:00, which becomes 03:00: the day has 23 hours.
        TCase{"DropAcrossSpringForward",
              L("2026-03-28T23:00:00+01:00", r1, "100", "start", "") +
                  L("2026-03-28T23:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-03-29T01:30:00+01:00", r1, "100", "state", "1") +
                  L("2026-03-29T03:30:00+02:00", r1, "100", "state", "0") +
                  L("2026-03-29T04:00:00+02:00", r1, "100", "end", "0", "closed"),
              "",
              "2026-03-29T12:00:00+02:00",
              2,
              "127.0.0.1\n"
              "2026-03-28 (24 h) W 1:00:00 C 1:00:00 D 0:00:00 U 0:00:00 L 0:00:00 drops 0 "
              "100.00 %\n"
              "2026-03-29 (23 h) W 3:00:00 C 2:00:00 D 1:00:00 U 0:00:00 L 1:00:00 drops 1 "
              "66.67 %\n"
              "  01:30:00+01:00 - 03:30:00+02:00 disconnected\n",
              {}},
        // Summer time ends at 03:00, which becomes 02:00: the day has 25 hours, and the outage
        // from the first 02:30 to the second 02:15 lasts 45 minutes.
        TCase{"UnknownAcrossFallBack",
              L("2026-10-25T01:00:00+02:00", r1, "100", "start", "") +
                  L("2026-10-25T01:00:00+02:00", r1, "100", "state", "0") +
                  L("2026-10-25T02:30:00+02:00", r1, "100", "state", "2") +
                  L("2026-10-25T02:15:00+01:00", r1, "100", "state", "0") +
                  L("2026-10-25T05:00:00+01:00", r1, "100", "end", "0", "closed"),
              "",
              "2026-10-25T23:00:00+01:00",
              1,
              "127.0.0.1\n"
              "2026-10-25 (25 h) W 5:00:00 C 4:15:00 D 0:00:00 U 0:45:00 L 0:45:00 drops 1 "
              "85.00 %\n"
              "  02:30:00+02:00 - 02:15:00+01:00 unknown\n",
              {}},
        // Two programs' lines in one file, one router each; the second ends while down.
        TCase{"TwoRoutersInterleaved",
              header + L("2026-12-16T08:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-16T08:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T08:30:00+01:00", r2, "200", "start", "") +
                  L("2026-12-16T08:31:00+01:00", r2, "200", "state", "0") +
                  L("2026-12-16T09:00:00+01:00", r1, "100", "state", "1") +
                  L("2026-12-16T09:10:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T10:00:00+01:00", r2, "200", "state", "1") +
                  L("2026-12-16T10:30:00+01:00", r2, "200", "end", "1", "closed") +
                  L("2026-12-16T12:00:00+01:00", r1, "100", "end", "0", "closed"),
              "",
              "2026-12-16T18:00:00+01:00",
              1,
              "127.0.0.1\n"
              "2026-12-16 (24 h) W 4:00:00 C 3:50:00 D 0:10:00 U 0:00:00 L 0:10:00 drops 1 "
              "95.83 %\n"
              "  09:00:00+01:00 - 09:10:00+01:00 disconnected\n"
              "127.0.0.2\n"
              "2026-12-16 (24 h) W 2:00:00 C 1:29:00 D 0:30:00 U 0:01:00 L 0:30:00 drops 1 "
              "74.17 %\n"
              "  08:30:00+01:00 - 08:31:00+01:00 unknown\n"
              "  10:00:00+01:00 - 10:30:00+01:00 disconnected\n",
              {}},
        // Two programs watch one router: B's start does not make it unknown while A knows it;
        // B sees the link back first, and its report is the latest; B has no end line and
        // ends at its last line.
        TCase{"OverlappingPrograms",
              L("2026-12-16T08:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-16T08:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T09:00:00+01:00", r1, "101", "start", "") +
                  L("2026-12-16T09:00:01+01:00", r1, "101", "state", "0") +
                  L("2026-12-16T10:00:00+01:00", r1, "100", "state", "1") +
                  L("2026-12-16T10:05:00+01:00", r1, "101", "state", "1") +
                  L("2026-12-16T10:15:00+01:00", r1, "101", "state", "0") +
                  L("2026-12-16T10:20:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T11:00:00+01:00", r1, "100", "end", "0", "closed") +
                  L("2026-12-16T11:30:00+01:00", r1, "101", "beat", "0") +
                  L("2026-12-16T12:00:00+01:00", r1, "101", "beat", "0"),
              "",
              "2026-12-16T18:00:00+01:00",
              1,
              "127.0.0.1\n"
              "2026-12-16 (24 h) W 4:00:00 C 3:45:00 D 0:15:00 U 0:00:00 L 0:15:00 drops 1 "
              "93.75 %\n"
              "  10:00:00+01:00 - 10:15:00+01:00 disconnected\n",
              {}},
        // The program stalled from 08:30 to 09:00 and found the link down: not watched, and
        // no drop seen, but an outage.
        TCase{
            "GapIsNotWatched",
            L("2026-12-16T08:00:00+01:00", r1, "100", "start", "") +
                L("2026-12-16T08:00:00+01:00", r1, "100", "state", "0") +
                L("2026-12-16T09:00:00+01:00", r1, "100", "gap", "1", "2026-12-16T08:30:00+01:00") +
                L("2026-12-16T09:30:00+01:00", r1, "100", "state", "0") +
                L("2026-12-16T10:00:00+01:00", r1, "100", "end", "0", "closed"),
            "",
            "2026-12-16T18:00:00+01:00",
            1,
            "127.0.0.1\n"
            "2026-12-16 (24 h) W 1:30:00 C 1:00:00 D 0:30:00 U 0:00:00 L 0:30:00 drops 0 "
            "66.67 %\n"
            "  09:00:00+01:00 - 09:30:00+01:00 disconnected\n",
            {}},
        TCase{"OutageOfBothKinds",
              L("2026-12-16T08:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-16T08:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T08:10:00+01:00", r1, "100", "state", "1") +
                  L("2026-12-16T08:15:00+01:00", r1, "100", "state", "2") +
                  L("2026-12-16T08:40:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T09:00:00+01:00", r1, "100", "end", "0", "closed"),
              "",
              "2026-12-16T18:00:00+01:00",
              1,
              "127.0.0.1\n"
              "2026-12-16 (24 h) W 1:00:00 C 0:30:00 D 0:05:00 U 0:25:00 L 0:30:00 drops 1 "
              "50.00 %\n"
              "  08:10:00+01:00 - 08:40:00+01:00 unknown, disconnected\n",
              {}},
        // The program was killed while writing: its last line is cut, and the watch ends at
        // the line before.
        TCase{"CutLastLine",
              header + L("2026-12-16T08:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-16T08:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T09:00:00+01:00", r1, "100", "beat", "0") +
                  "1,2026-12-16T09:03:00+01:00,127.0.0.1,100,sta",
              "",
              "2026-12-16T18:00:00+01:00",
              1,
              "127.0.0.1\n"
              "2026-12-16 (24 h) W 1:00:00 C 1:00:00 D 0:00:00 U 0:00:00 L 0:00:00 drops 0 "
              "100.00 %\n",
              {1, 0, 0, 0}},
        // A newer program's lines, and bytes that are no text, among the lines of this one.
        TCase{"UnknownVersion",
              L("2026-12-16T08:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-16T08:00:00+01:00", r1, "100", "state", "0") +
                  "2,2026-12-16T08:30:00+01:00,127.0.0.1,100,state,1,,,,extra\r\n" +
                  std::string("\xFF\xFE\0garbage\r\n", 12) +
                  L("2026-12-16T09:00:00+01:00", r1, "100", "state", "1") + "3,whatever comes\r\n" +
                  L("2026-12-16T09:30:00+01:00", r1, "100", "end", "1", "closed"),
              "",
              "2026-12-16T18:00:00+01:00",
              1,
              "127.0.0.1\n"
              "2026-12-16 (24 h) W 1:30:00 C 1:00:00 D 0:30:00 U 0:00:00 L 0:30:00 drops 1 "
              "66.67 %\n"
              "  09:00:00+01:00 - 09:30:00+01:00 disconnected\n",
              {0, 2, 1, 0}},
        // Before the journal only the log tells: its periods count as connected, up to the
        // router's first journal line; a router only in the log, in another locale's format.
        TCase{"LogBeforeTheJournal",
              L("2026-12-16T09:00:00+01:00", r1, "100", "start", "") +
                  L("2026-12-16T09:00:00+01:00", r1, "100", "state", "0") +
                  L("2026-12-16T10:00:00+01:00", r1, "100", "end", "0", "closed"),
              "IP: 127.0.0.1 15/12/2026 08:00:00 - 15/12/2026 10:00:00 = 0d 02:00:00\r\n"
              "IP: 127.0.0.9 15.12.2026 11:00:00 - 15.12.2026 11:30:00 = 0d 00:30:00\r\n"
              "not a period\r\n"
              "IP: 127.0.0.1 16/12/2026 08:00:00 - 16/12/2026 09:30:00 = 0d 01:30:00\r\n",
              "2026-12-16T18:00:00+01:00",
              2,
              "127.0.0.1\n"
              "2026-12-15 (24 h) W 2:00:00 C 2:00:00 D 0:00:00 U 0:00:00 L 0:00:00 drops 0 "
              "100.00 % log 2:00:00\n"
              "2026-12-16 (24 h) W 2:00:00 C 2:00:00 D 0:00:00 U 0:00:00 L 0:00:00 drops 0 "
              "100.00 % log 1:00:00\n"
              "127.0.0.9\n"
              "2026-12-15 (24 h) W 0:30:00 C 0:30:00 D 0:00:00 U 0:00:00 L 0:00:00 drops 0 "
              "100.00 % log 0:30:00\n"
              "2026-12-16 (24 h) W 0:00:00 C 0:00:00 D 0:00:00 U 0:00:00 L 0:00:00 drops 0 -\n",
              {}}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
