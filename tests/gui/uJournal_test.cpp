// uJournal: what the program writes into the journal over a simulated run (starts, states,
// beats, gaps and each way a watch ends), the time and fields of a line, and a journal that
// cannot be written.
#include "app/uJournal.h"

#include <gmock/gmock.h>

#include <sstream>

#include "app/JournalFormat.h"
#include "platform/controls/Dispatch.h"
#include "platform/core/OsFiles.h"
#include "platform/services/SessionEndAction.h"
#include "tests/gui/ProgramFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

class JournalTest : public ProgramTest {
  public:
    // For the ways a watch ends, which the table below gives.
    using ProgramTest::answers;
    using ProgramTest::clock;
    using ProgramTest::inet;

    std::filesystem::path JournalFile() const { return folder / TJournal::FileName; }
    std::string Text() const {
        std::ifstream in(JournalFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The lines after the header as "router event state wan_ip detail"; the version, the time
    // and the process are checked once, for every line.
    std::vector<std::string> Events() const {
        const std::string text = Text();
        std::vector<std::string> out;
        std::size_t at = text.find("\r\n");
        EXPECT_EQ(text.substr(0, at), JournalHeader);
        const std::string process = std::to_string(backend::CurrentProcessId());
        while (at != std::string::npos && at + 2 < text.size()) {
            const std::size_t end = text.find("\r\n", at + 2);
            std::vector<std::string> fields;
            std::stringstream line(text.substr(at + 2, end - at - 2));
            for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
            if (fields.size() == 7) fields.emplace_back();  // an empty detail at the end
            EXPECT_EQ(fields.size(), 8u) << line.str();
            if (fields.size() != 8) return out;
            EXPECT_EQ(fields[0], "1");
            EXPECT_THAT(fields[1], ::testing::MatchesRegex(
                                       "2002-03-1[45]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\+00:00"));
            EXPECT_EQ(fields[3], process);
            out.push_back(fields[2] + " " + fields[4] + " " + fields[5] + " " + fields[6] + " " +
                          fields[7]);
            at = end;
        }
        return out;
    }

    // A poll, a second after the last, or after `pause`.
    void Poll(std::chrono::milliseconds pause = 1s) {
        clock += static_cast<double>(pause.count()) / 86'400'000;
        uptime += pause;
        Dispatch([] { Form_Zelmar->Timer1->Timer(); });
    }

    std::chrono::milliseconds uptime{7 * 86'400'000LL};

  private:
    const TOverride<TUptimeClock> uptime_{UptimeSeam(), [this] { return uptime; }};
};

// A router watched for a while: its first state, a new WAN address, a drop, five quiet minutes,
// the machine asleep, and the router gone silent until the dialog is cancelled.
TEST_F(JournalTest, ARunWritesTheWatchsEvents) {
    Start();
    inet->SetBody(StatusPage("84.57.12.201"));
    Poll();
    Poll();
    inet->SetBody(StatusPage("84.57.12.202"));
    Poll();
    inet->SetBody(StatusPage("0.0.0.0"));
    Poll();
    for (int i = 0; i < 300; ++i) Poll();
    inet->SetBody(StatusPage("84.57.12.202"));
    Poll(10s);  // slow, not asleep
    Poll(11s);  // asleep
    inet->SendResults = {false};
    answers = {Cancel()};
    Poll();
    EXPECT_THAT(Events(), ElementsAre("127.0.0.138 start   ",               //
                                      "127.0.0.138 state 0 84.57.12.201 ",  //
                                      "127.0.0.138 state 0 84.57.12.202 ",  //
                                      "127.0.0.138 state 1 0.0.0.0 ",       //
                                      "127.0.0.138 beat 1 0.0.0.0 ",        //
                                      "127.0.0.138 state 0 84.57.12.202 ",  //
                                      "127.0.0.138 gap 0 84.57.12.202 "     //
                                      "2002-03-14T08:20:16+00:00",          //
                                      "127.0.0.138 state 2  ",              //
                                      "127.0.0.138 end 2  cancelled"));
    // The beat came five minutes after the start, the gap's line when the poll after it came.
    const std::string text = Text();
    EXPECT_THAT(text, ::testing::HasSubstr("1,2002-03-14T08:20:02+00:00,127.0.0.138,"));
    EXPECT_THAT(text, ::testing::HasSubstr("1,2002-03-14T08:20:27+00:00,127.0.0.138,"));
    EXPECT_TRUE(errorBoxes.empty());
}

TEST_F(JournalTest, CancelAtStartUpWatchesNothingAndWritesNothing) {
    answers = {Cancel()};
    Start({});
    Form_Hidden->Test31->Click();
    EXPECT_FALSE(std::filesystem::exists(JournalFile()));
}

struct EndCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }
    std::function<void(JournalTest&)> end;
    std::vector<std::string> last;  // the lines after the first state
};

class JournalEndTest : public JournalTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(JournalEndTest, EachWayAWatchEndsHasItsReason) {
    Start();
    inet->SetBody(StatusPage());
    Poll();
    GetParam().end(*this);
    std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    events.erase(events.begin(), events.begin() + 2);
    EXPECT_EQ(events, GetParam().last);
}

const std::string Running = "127.0.0.138 end 0 84.57.12.201 ";

INSTANTIATE_TEST_SUITE_P(
    Table, JournalEndTest,
    ::testing::Values(
        EndCase{"Close",
                [](JournalTest&) { Dispatch([] { Form_Hidden->Test31->Click(); }); },
                {Running + "closed"}},
        EndCase{"SessionEnd",
                [](JournalTest&) {
                    // As main makes the session's end.
                    backend::SessionEndAction() = [] {
                        Form_Hidden->Journal.End(TWatchEnd::SessionEnded);
                        Form_Hidden->CloseApplication(Form_Hidden);
                    };
                    backend::EndForTheSession();
                    backend::SessionEndAction() = nullptr;
                },
                {Running + "session-ended"}},
        EndCase{"AddressCancelled",
                [](JournalTest& t) {
                    t.answers = {ProgramTest::Cancel()};
                    Dispatch([] { Form_Hidden->RouterIPaddress1->Click(); });
                },
                {Running + "cancelled"}},
        EndCase{"AddressChanged",
                [](JournalTest& t) {
                    t.answers = {ProgramTest::Ok("127.0.0.139")};
                    Dispatch([] { Form_Hidden->RouterIPaddress1->Click(); });
                    t.Poll();
                },
                {Running + "address-changed", "127.0.0.139 start   ",
                 "127.0.0.139 state 0 84.57.12.201 "}},
        // The same router confirmed again is still watched, and nothing about it changed.
        EndCase{"SameAddress",
                [](JournalTest& t) {
                    t.answers = {ProgramTest::Ok()};
                    Dispatch([] { Form_Hidden->RouterIPaddress1->Click(); });
                    t.Poll();
                },
                {}},
        // The dialog of a router gone silent: another address ends this watch.
        EndCase{"SilentRouterAnotherAddress",
                [](JournalTest& t) {
                    t.inet->SendResults = {false};
                    t.answers = {ProgramTest::Ok("127.0.0.140")};
                    t.Poll();
                },
                {"127.0.0.138 state 2  ", "127.0.0.138 end 2  address-changed",
                 "127.0.0.140 start   "}},
        // Confirmed after a minute, the same router: the minute was not watched.
        EndCase{
            "SilentRouterSameAddress",
            [](JournalTest& t) {
                t.inet->SendResults = {false};
                t.answers = {[&t](AnsiString&) {
                    t.clock += 60.0 / 86'400;
                    t.uptime += 60s;
                    return true;
                }};
                t.Poll();
                t.Poll();
            },
            {"127.0.0.138 state 2  ", "127.0.0.138 gap 0 84.57.12.201 2002-03-14T08:15:04+00:00",
             "127.0.0.138 state 0 84.57.12.201 "}}),
    [](const auto& info) { return std::string(info.param.name); });

// A journal that cannot be written: one line on the standard error, no box, the router still
// watched; once the file can be made, the kept lines go in, in their order, under the header.
TEST_F(JournalTest, AJournalThatCannotBeWrittenIsToldOnceAndCatchesUp) {
    std::filesystem::create_directory(JournalFile());
    ::testing::internal::CaptureStderr();
    Start();
    inet->SetBody(StatusPage());
    Poll();
    inet->SetBody(StatusPage("0.0.0.0"));
    Poll();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::MatchesRegex("Zelmar Connection Status: the journal [^\n]*"
                                              "zelmar-status-journal.csv cannot be written, "
                                              "[^\n]*\n"));
    EXPECT_THAT(errorBoxes, IsEmpty());
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
    EXPECT_EQ(Form_Hidden->ConnectionState, 1);

    std::filesystem::remove(JournalFile());
    Poll();
    EXPECT_THAT(Events(), ElementsAre("127.0.0.138 start   ", "127.0.0.138 state 0 84.57.12.201 ",
                                      "127.0.0.138 state 1 0.0.0.0 "));
}

// What cannot be written by the program's end is lost, and the standard error says so.
TEST_F(JournalTest, LinesUnwrittenAtTheEndAreToldLost) {
    std::filesystem::create_directory(JournalFile());
    ::testing::internal::CaptureStderr();
    Start();
    Form_Hidden->Test31->Click();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("cannot be written"));
    EXPECT_THAT(said,
                ::testing::HasSubstr(": 2 line(s) of the journal could not be written to " +
                                     (folder / TJournal::FileName).string() + " and are lost\n"));
    EXPECT_TRUE(Application.Terminated());
}

}  // namespace
