// uZelmar: tag stripping, value extraction and the status record, with pages served by the
// fake WinINet backend.
#include "app/uZelmar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/uInternet.h"
#include "platform/backends/fake/FakeWinInet.h"
#include "platform/core/SysUtils.h"
#include "tests/support/StatusPage.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// The owner window is only passed through to the fetch.
const HWND kOwner = reinterpret_cast<HWND>(std::uintptr_t{0x4711});

// --- StripHtmlTags ---

struct StripCase {
    const char* name;
    std::string in;
    std::string out;
    friend std::ostream& operator<<(std::ostream& os, const StripCase& c) { return os << c.name; }
};

// Each tag becomes one '~', and text inside it is dropped. The input's last character is never
// copied, which is why most inputs end in '.'.
class StripHtmlTagsTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripHtmlTagsTest, Strips) {
    EXPECT_EQ(StripHtmlTags(GetParam().in), GetParam().out);
}

// "<td><b>1.02</b></td>." gives "~~1.02~~", and the '.' is lost. In "x<y<z>w." the second '<'
// stands inside the open tag, so the tag ends at '>' and the result is "x~w".
INSTANTIATE_TEST_SUITE_P(
    Cases, StripHtmlTagsTest,
    ::testing::Values(StripCase{"Empty", "", ""}, StripCase{"OneCharacter", "x", ""},
                      StripCase{"LastCharacterNeverCopied", "ab", "a"},
                      StripCase{"EachTagOneMark", "<td><b>1.02</b></td>.", "~~1.02~~"},
                      StripCase{"TextInsideTagsDropped", "a<font size=2>b</font>c.", "a~b~c"},
                      StripCase{"GreaterThanOutsideTagKept", "a > b.", "a > b"},
                      StripCase{"SecondOpenerOpensNothing", "x<y<z>w.", "x~w"},
                      StripCase{"UnclosedTagDropsTheRest", "a<b c d e", "a"},
                      StripCase{"TagAtTheVeryEndLeavesNoMark", "a<br>", "a"},
                      StripCase{"LineBreaksAndTildesKept", "A~B\r\n<p>.", "A~B\r\n~"},
                      StripCase{"HighBytesKept", "Caf\xe9<i>.", "Caf\xe9~"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ExtractField ---

struct ExtractCase {
    const char* name;
    std::string text;  // already stripped
    std::string section;
    std::string row;
    std::string value;
    friend std::ostream& operator<<(std::ostream& os, const ExtractCase& c) { return os << c.name; }
};

class ExtractFieldTest : public ::testing::TestWithParam<ExtractCase> {};

// ExtractField finds the row label behind the section. It skips '~' marks and a leading colon and
// blank, then copies up to the next '~', dropping control characters.
TEST_P(ExtractFieldTest, Extracts) {
    const ExtractCase& c = GetParam();
    EXPECT_EQ(ExtractField(c.text, c.section, c.row), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractFieldTest,
    ::testing::Values(
        ExtractCase{"TagMarksSkipped", "Hardware Version~~1.02~x", "", "Hardware Version", "1.02"},
        ExtractCase{"LeadingColonAndBlankGoInnerOnesStay", "System Up Time: 2 days 03:04:05~x", "",
                    "System Up Time", "2 days 03:04:05"},
        ExtractCase{"LineBreakBetweenTagsMakesItEmpty", "Hardware Version~\r\n~1.02~x", "",
                    "Hardware Version", ""},
        ExtractCase{"BlankBetweenTagsMakesItEmpty", "Hardware Version~ ~1.02~x", "",
                    "Hardware Version", ""},
        ExtractCase{"ColonBeforeTheTagMakesItEmpty", "Hardware Version:~1.02~x", "",
                    "Hardware Version", ""},
        ExtractCase{"LineBreakBeforeTheValueDropped", "Hardware Version~~\r\n1.02~x", "",
                    "Hardware Version", "1.02"},
        ExtractCase{"ControlCharactersInsideDropped", "System Up Time~1 day\r\n02:03~x", "",
                    "System Up Time", "1 day02:03"},
        ExtractCase{"TrailingBlanksKept", "Hardware Version~1.02  ~x", "", "Hardware Version",
                    "1.02  "},
        ExtractCase{"TildeEndsTheValue", "Hardware Version: A~B.", "", "Hardware Version", "A"},
        ExtractCase{"HighBytesCopied", "Hardware Version~Caf\xe9~x", "", "Hardware Version",
                    "Caf\xe9"},
        ExtractCase{"RowNotFound", "Software Version~2.1~x", "", "Hardware Version", ""},
        ExtractCase{"LastCharacterNeverLookedAt", "Hardware Version~1.02", "", "Hardware Version",
                    "1.0"},
        ExtractCase{"LabelAtTheEnd", "x Hardware Version", "", "Hardware Version", ""},
        ExtractCase{"FirstOccurrenceCounts", "IP Address~1~IP Address~2~x", "", "IP Address", "1"},
        ExtractCase{"RowBehindItsSection", "LAN Status~IP Address~1~WAN Status~IP Address~2~x",
                    "WAN Status", "IP Address", "2"},
        ExtractCase{"MissingSectionSearchesTheWholeText", "LAN Status~IP Address~1~x", "WAN Status",
                    "IP Address", "1"},
        ExtractCase{"BlankBehindAPartialLabelSkipped",
                    "LAN Status~DHCP Start Address~192.168.0.2~x", "LAN Status", "DHCP",
                    "Start Address"},
        ExtractCase{"SectionTakesOneMoreCharacter", "WAN StatusIP Address~1~IP Address~2~x",
                    "WAN Status", "IP Address", "2"},
        ExtractCase{"SectionTakesTheOnlyOccurrence", "WAN StatusIP Address~1~x", "WAN Status",
                    "IP Address", ""},
        ExtractCase{"NothingBehindTheSection", "IP Address~1~WAN Status", "WAN Status",
                    "IP Address", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the status record ---

const std::string kPage = StatusPage();

// The 18 values in a fixed order. PageCase indexes refer to it: 0 hardware, 1 software, 9 to 11
// WAN MAC, IP and mask, 17 DHCP time remaining.
std::vector<std::string> Values(const TZelmarStatus& s) {
    return {s.HardwareVersion,   s.SoftwareVersion,     s.SystemUpTime,  s.LanMacAddress,
            s.LanIpAddress,      s.LanSubnetMask,       s.LanDhcp,       s.LanDhcpStartAddress,
            s.LanDhcpEndAddress, s.WanMacAddress,       s.WanIpAddress,  s.WanSubnetMask,
            s.WanGateway,        s.WanDnsServer1,       s.WanDnsServer2, s.WanDhcpServer,
            s.WanDhcpTimeLeased, s.WanDhcpTimeRemaining};
}

// A record that already holds values, to show whether a call wrote it.
TZelmarStatus Filled() {
    // Only three fields hold values and the rest stay empty. Comparing Values(Filled()) therefore
    // shows any write to the record.
    TZelmarStatus s;
    s.HardwareVersion = "old";
    s.WanIpAddress = "1.1.1.1";
    s.WanDhcpTimeRemaining = "old";
    return s;
}

std::string Replace(const std::string& page, const std::string& from, const std::string& to) {
    // A replacement whose text is not in the page fails here, so a case can't quietly test kPage
    // unchanged. Only the first occurrence is replaced.
    EXPECT_NE(page.find(from), std::string::npos) << from;
    return StringReplaceFirst(page, from, to);
}

std::string CrOnly(std::string page) {
    std::replace(page.begin(), page.end(), '\n', '\r');
    return page;
}

// A fake backend with an open session, as the program has it while it runs.
class ReadRouterStatusTest : public ::testing::Test {
  protected:
    // A session is opened because ReadRouterStatus fetches its page through InetGetUrl, which
    // makes no call without one.
    void SetUp() override { ASSERT_TRUE(InetOpen("Zelmar-ConnectTest 1.0")); }
    void TearDown() override {
        InetClose();
        InetSession = nullptr;
    }
    FakeWinInetScope fake;
};

// Calls are not cleared here, so index 0 is InternetOpenA, 1 is the connect with the host, and 2
// is the request open with the object name.
TEST_F(ReadRouterStatusTest, ReadsAllEighteenValues) {
    fake->SetBody(kPage);
    TZelmarStatus status;
    EXPECT_TRUE(ReadRouterStatus(kOwner, "127.0.0.138", status));
    EXPECT_EQ(Values(status), kStatusValues);
    EXPECT_EQ(fake->Calls.at(1).Strings.at(0), "127.0.0.138");
    EXPECT_EQ(fake->Calls.at(2).Strings.at(1), "_SystemInfo.htm");
}

TEST_F(ReadRouterStatusTest, AddressIsUsedUnchanged) {
    fake->SetBody(kPage);
    TZelmarStatus status;
    ReadRouterStatus(kOwner, "http://127.0.0.138/", status);
    EXPECT_EQ(fake->Calls.at(1).Strings.at(0), "127.0.0.138");
    EXPECT_EQ(fake->Calls.at(2).Strings.at(1), "/_SystemInfo.htm");
}

// No body is set, so the response is empty. The result is false and no field is written.
TEST_F(ReadRouterStatusTest, EmptyResponseLeavesTheRecordAlone) {
    TZelmarStatus status = Filled();
    EXPECT_FALSE(ReadRouterStatus(kOwner, "127.0.0.138", status));
    EXPECT_EQ(Values(status), Values(Filled()));
}

TEST_F(ReadRouterStatusTest, NoSessionLeavesTheRecordAlone) {
    InetClose();
    fake->SetBody(kPage);
    TZelmarStatus status = Filled();
    EXPECT_FALSE(ReadRouterStatus(kOwner, "127.0.0.138", status));
    EXPECT_EQ(Values(status), Values(Filled()));
}

// The send error passes out of ReadRouterStatus before any field is written.
TEST_F(ReadRouterStatusTest, SendErrorPassesThroughWithTheRecordUntouched) {
    fake->SendResults = {false};
    fake->SetBody(kPage);
    TZelmarStatus status = Filled();
    EXPECT_THROW(ReadRouterStatus(kOwner, "127.0.0.138", status), EInetSendRequest);
    EXPECT_EQ(Values(status), Values(Filled()));
}

// Initialize opens the session with the agent. Between the two Finalize calls exactly one close is
// made, and the session ends null.
TEST_F(ReadRouterStatusTest, StartAndEndOpenAndCloseTheSession) {
    InetClose();
    fake->Calls.clear();
    uZelmar::Initialize();
    EXPECT_EQ(fake->Calls.at(0).Strings.at(0), "Zelmar-ConnectTest 1.0");
    EXPECT_NE(InetSession, nullptr);
    uZelmar::Finalize();
    uInternet::Finalize();
    EXPECT_EQ(InetSession, nullptr);
    EXPECT_THAT(fake->CallNames(), ElementsAre("InternetOpenA", "InternetCloseHandle"));
    EXPECT_THAT(fake->OpenHandles, IsEmpty());
}

// Pages that differ from kPage in one place, and which values that changes.
struct PageCase {
    const char* name;
    std::string page;
    bool result;
    std::map<int, std::string> changed;  // index into Values() -> value
    friend std::ostream& operator<<(std::ostream& os, const PageCase& c) { return os << c.name; }
};

class PageTest : public ReadRouterStatusTest, public ::testing::WithParamInterface<PageCase> {};

// expected starts from kStatusValues and takes each changed value. The record starts from Filled,
// so a value that isn't found must show up empty, not as "old".
TEST_P(PageTest, Reads) {
    std::vector<std::string> expected = kStatusValues;
    for (const auto& [index, value] : GetParam().changed) expected.at(index) = value;
    fake->SetBody(GetParam().page);
    TZelmarStatus status = Filled();
    EXPECT_EQ(ReadRouterStatus(kOwner, "127.0.0.138", status), GetParam().result);
    EXPECT_EQ(Values(status), expected);
}

std::vector<PageCase> PageCases() {
    const std::string end =
        "<td>DHCP Time Remaining</td><td>0 days 13:27:41</td></tr>\n"
        "</table></body></html>\n";
    return {
        {"Complete", kPage, true, {}},
        {"WanDown", Replace(kPage, "84.57.12.201", "0.0.0.0"), true, {{10, "0.0.0.0"}}},
        {"NoHardwareVersion", Replace(kPage, "Hardware Version", "Hardware"), false, {{0, ""}}},
        {"NoSoftwareVersion", Replace(kPage, "2.10.004 (Jun 12 2006)", ""), false, {{1, ""}}},
        {"NoWanIpAddress", Replace(kPage, "84.57.12.201", ""), false, {{10, ""}}},
        // The WAN rows fall back to the first rows of the page, the LAN rows.
        {"NoWanSection",
         Replace(kPage, "WAN Status", "Internet"),
         true,
         {{9, "00:0E:2E:11:22:33"}, {10, "192.168.0.1"}, {11, "255.255.255.0"}}},
        {"NoLanSection", Replace(kPage, "LAN Status", "Local"), true, {}},
        {"LineBreaksAsCr", CrOnly(kPage), true, {}},
        {"ValueAtTheVeryEnd",
         Replace(kPage, end, "<td>DHCP Time Remaining</td><td>0 days 13:27:41"),
         true,
         {{17, "0 days 13:27:"}}},
        {"ValueBeforeAFinalLineBreak",
         Replace(kPage, end, "<td>DHCP Time Remaining</td><td>0 days 13:27:41\r\n"),
         true,
         {}},
    };
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, ::testing::ValuesIn(PageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Stripping "x" leaves an empty text, so all 18 values are written empty and the result is false.
TEST_F(ReadRouterStatusTest, SingleCharacterPageEmptiesEveryValue) {
    fake->SetBody("x");
    TZelmarStatus status = Filled();
    EXPECT_FALSE(ReadRouterStatus(kOwner, "127.0.0.138", status));
    EXPECT_EQ(Values(status), std::vector<std::string>(18));
}
}  // namespace
