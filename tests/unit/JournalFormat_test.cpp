// The journal's lines: RFC 4180 quoting only where a field needs it, the program's
// Windows-1252 text in UTF-8, and the empty fields of each event.
#include "app/JournalFormat.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name;
    TJournalRecord record;
    const char* line;
};

class JournalLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(JournalLineTest, IsTheRecordAsCsv) {
    EXPECT_EQ(JournalLine(GetParam().record), GetParam().line);
}

constexpr const char* at = "2026-12-17T04:05:06+01:00";

INSTANTIATE_TEST_SUITE_P(
    Table, JournalLineTest,
    testing::Values(
        LineCase{"Start",
                 {at, "127.0.0.138", 4242, "start", std::nullopt, "", ""},
                 "1,2026-12-17T04:05:06+01:00,127.0.0.138,4242,start,,,"},
        LineCase{"State",
                 {at, "127.0.0.138", 1, "state", Byte{0}, "84.57.12.201", ""},
                 "1,2026-12-17T04:05:06+01:00,127.0.0.138,1,state,0,84.57.12.201,"},
        LineCase{"Gap",
                 {at, "127.0.0.138", 7, "gap", Byte{2}, "", "2026-12-17T03:00:00+01:00"},
                 "1,2026-12-17T04:05:06+01:00,127.0.0.138,7,gap,2,,2026-12-17T03:00:00+01:00"},
        LineCase{"End",
                 {at, "router", 7, "end", Byte{1}, "0.0.0.0", "address-changed"},
                 "1,2026-12-17T04:05:06+01:00,router,7,end,1,0.0.0.0,address-changed"},
        // An address is never checked: whatever the user typed is quoted where it must be.
        LineCase{"Comma",
                 {at, "127.0.0.1,8080", 7, "start", std::nullopt, "", ""},
                 "1,2026-12-17T04:05:06+01:00,\"127.0.0.1,8080\",7,start,,,"},
        LineCase{"Quote",
                 {at, "say \"hi\"", 7, "start", std::nullopt, "", ""},
                 "1,2026-12-17T04:05:06+01:00,\"say \"\"hi\"\"\",7,start,,,"},
        LineCase{"LineBreaks",
                 {at, "a\r\nb", 7, "state", Byte{0}, "x\ny", ""},
                 "1,2026-12-17T04:05:06+01:00,\"a\r\nb\",7,state,0,\"x\ny\","},
        LineCase{"LeadingBlankAndSemicolon",
                 {at, " r;1", 7, "start", std::nullopt, "", ""},
                 "1,2026-12-17T04:05:06+01:00, r;1,7,start,,,"},
        // é, the euro sign, a byte that Windows-1252 leaves open, and ÿ.
        LineCase{"Windows1252",
                 {at, "r\xE9\x80\x81\xFF", 7, "start", std::nullopt, "", ""},
                 "1,2026-12-17T04:05:06+01:00,r\xC3\xA9\xE2\x82\xAC\xC2\x81\xC3\xBF,7,start,,,"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
