// The journal's lines as the report reads them: records, and the damaged lines it skips with
// their reason; and the cutting of the bytes into lines, quoted line breaks and cut ends.
#include "app/history/JournalLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/history/JournalSplitter.h"
#include "platform/core/LocalTime.h"

namespace {
// One reader serves every line, and Record() describes only the line it read last.
TEST(JournalLine, ReadsEachEvent) {
    TJournalLineReader reader;
    ASSERT_EQ(reader.Read("1,2026-12-17T04:05:06+01:00,127.0.0.1,4242,state,1,0.0.0.0,"),
              TLineKind::Record);
    // Time is kept as UTC seconds: 04:05:06 at +01:00 is 03:05:06.
    EXPECT_EQ(reader.Record().Time, CivilSeconds(2026, 12, 17, 3 * 3600 + 5 * 60 + 6));
    EXPECT_EQ(reader.Record().Router, "127.0.0.1");
    // The process stays text, "4242", not a number.
    EXPECT_EQ(reader.Record().Process, "4242");
    EXPECT_EQ(reader.Record().Event, TJournalEvent::State);
    EXPECT_EQ(reader.Record().State, 1);

    // A quoted router with doubled quotes and a comma, at a negative offset.
    ASSERT_EQ(reader.Read("1,2026-12-17T04:05:06-03:30,\"my \"\"router\"\", home\",7,gap,0,,"
                          "2026-12-17T04:04:00-03:30"),
              TLineKind::Record);
    EXPECT_EQ(reader.Record().Router, "my \"router\", home");
    EXPECT_EQ(reader.Record().Event, TJournalEvent::Gap);
    // GapFrom is the detail field's time: 04:05:06 minus 04:04:00 is 66 seconds.
    EXPECT_EQ(reader.Record().Time - reader.Record().GapFrom, 66);
    // A -03:30 offset adds three and a half hours, so 04:05:06 becomes 07:35:06 UTC.
    EXPECT_EQ(reader.Record().Time, CivilSeconds(2026, 12, 17, 7 * 3600 + 35 * 60 + 6));

    ASSERT_EQ(reader.Read("1,2026-12-17T04:05:06Z,r,7,start,,,"), TLineKind::Record);
    // A start line with an empty state field reads State as -1.
    EXPECT_EQ(reader.Record().State, -1);
    ASSERT_EQ(reader.Read("1,2026-12-17T04:05:06Z,r,7,end,0,1.2.3.4,closed"), TLineKind::Record);
    // The column row is its own kind, not a skipped line.
    EXPECT_EQ(reader.Read("version,time,router,process,event,state,wan_ip,detail"),
              TLineKind::Header);
}

TEST(JournalLine, SkipsWhatItCannotReadWithItsReason) {
    // A version above 1 is NewerVersion whatever follows, while version 0 is Unreadable; broken
    // UTF-8 or a control byte is NotText. Every other fault is Unreadable: a wrong field count or
    // state, a bad date, a gap that begins after its line, a stray quote, an empty router or an
    // empty line.
    const std::pair<const char*, TSkipReason> cases[] = {
        {"2,2026-12-17T04:05:06+01:00,r,1,state,0,,", TSkipReason::NewerVersion},
        {"17,anything,at,all", TSkipReason::NewerVersion},
        {"1,2026-12-17T04:05:06+01:00,r\xC3,1,state,0,,", TSkipReason::NotText},
        {"1,2026-12-17T04:05:06+01:00,r\xC0\xAF,1,state,0,,", TSkipReason::NotText},  // overlong
        {"1,2026-12-17T04:05:06+01:00,r\x01,1,state,0,,", TSkipReason::NotText},
        {"1,2026-12-17T04:05:06+01:00,r,1,sta", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,r,1,state,0,,,", TSkipReason::Unreadable},  // nine fields
        {"1,2026-12-17T04:05:06+01:00,r,1,state,3,,", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,r,1,state,,,", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,r,1,wink,0,,", TSkipReason::Unreadable},
        {"1,2026-02-30T04:05:06+01:00,r,1,state,0,,", TSkipReason::Unreadable},
        {"1,2026-12-17 04:05:06,r,1,state,0,,", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,r,1,gap,0,,yesterday", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,r,1,gap,0,,2026-12-17T05:00:00+01:00",
         TSkipReason::Unreadable},  // a gap that ends before it began
        {"1,2026-12-17T04:05:06+01:00,\"r,1,state,0,,", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,r\"x,1,state,0,,", TSkipReason::Unreadable},
        {"1,2026-12-17T04:05:06+01:00,,1,state,0,,", TSkipReason::Unreadable},
        {"0,2026-12-17T04:05:06+01:00,r,1,state,0,,", TSkipReason::Unreadable},
        {"", TSkipReason::Unreadable},
    };
    TJournalLineReader reader;
    for (const auto& [line, reason] : cases) {
        EXPECT_EQ(reader.Read(line), TLineKind::Skipped) << line;
        EXPECT_EQ(reader.Reason(), reason) << line;
    }
}

// The lines the splitter hands on, "+" before a cut one.
std::vector<std::string> Lines(std::string_view bytes, std::size_t piece) {
    std::vector<std::string> lines;
    TJournalLineReader reader;
    TJournalSplitter splitter([&](std::string_view line, bool cut) {
        lines.push_back((cut ? "+" : "") + std::string(line));
        // Answers false for a cut line and for any line the reader skips, and true otherwise.
        return !cut && reader.Read(line) != TLineKind::Skipped;
    });
    // substr clips the last piece, and a piece may end inside a line, a CRLF or a quoted field.
    for (std::size_t at = 0; at < bytes.size(); at += piece) splitter.Feed(bytes.substr(at, piece));
    // Finish hands on whatever follows the last line break, marked as cut, such as CutLastLine's
    // 1,2026-12-17T04:0.
    splitter.Finish();
    return lines;
}

TEST(JournalSplitter, CutsLinesWhereverThePiecesEnd) {
    const std::string a = "1,2026-12-17T04:05:06Z,r,1,state,0,,";
    const std::string quoted = "1,2026-12-17T04:05:06Z,\"two\r\nlines\",1,state,0,,";
    const std::string openQuote = "1,2026-12-17T04:05:06Z,\"r,1,state,0,,";
    struct Case {
        const char* name;
        std::string bytes;
        // A last line without a line break comes out cut, as OpenQuoteAtTheEnd's final a does;
        // Empty gives no lines at all.
        std::vector<std::string> lines;
    } const cases[] = {
        {"CrLfAndLf", a + "\r\n" + a + "\n", {a, a}},
        {"QuotedLineBreak", quoted + "\r\n" + a + "\r\n", {quoted, a}},
        {"CutLastLine", a + "\r\n1,2026-12-17T04:0", {a, "+1,2026-12-17T04:0"}},
        // An open quote gives up its own line only; the lines behind it are read.
        {"OpenQuote", openQuote + "\r\n" + a + "\r\n" + a + "\r\n", {openQuote, a, a}},
        {"OpenQuoteAtTheEnd", a + "\r\n" + openQuote + "\r\n" + a, {a, openQuote, "+" + a}},
        {"Empty", "", {}},
    };
    for (const Case& c : cases) {
        // The input goes in one byte at a time, in sevens, and in 2^20 bytes, which hold every
        // case whole; each way must give the same lines.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
            EXPECT_EQ(Lines(c.bytes, piece), c.lines) << c.name << " in pieces of " << piece;
        }
    }
}

TEST(JournalSplitter, GivesUpAQuoteThatNeverCloses) {
    const std::string a = "1,2026-12-17T04:05:06Z,r,1,state,0,,";
    // The quote before r never closes; 500 good lines follow it, fed in 4096-byte pieces.
    std::string bytes = "1,2026-12-17T04:05:06Z,\"r,1,state,0,,\r\n";
    for (int i = 0; i < 500; ++i) bytes += a + "\r\n";
    const std::vector<std::string> lines = Lines(bytes, 4096);
    // All 500 are still handed on, so the open quote costs only its own line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), a), 500);
}
}  // namespace
