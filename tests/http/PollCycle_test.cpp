// The poll cycle over the real HTTP backend against the simulated router: pages cut short at
// the points where a reader would be fooled, a router that stops answering, and a router login
// that the user cancelled. Every case has a loopback address of its own.
#include <gmock/gmock.h>

#include "platform/backends/curl/CurlHttp.h"
#include "platform/winapi/LoginPrompt.h"
#include "platform/winapi/WinInetHandles.h"
#include "tests/gui/ProgramFixture.h"
#include "tests/support/RouterSim.h"

namespace {

using ::testing::ElementsAre;

class PollCycleTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The session of the fake goes, and one of the real backend takes its place.
        uZelmar::Finalize();
        http_.emplace(HttpSeam(), MakeWinInet(MakeCurlHttp()));
        uZelmar::Initialize();
    }

    // The router's address on the command line; the cycles run when the test says.
    void StartAt(const RouterSim& router) {
        Start({router.Address()});
        Form_Zelmar->Timer1->SetInterval(3'600'000);
    }
    static void Poll() { Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1); }

    // Connected at 08:15:02 by a first poll; an hour later the router answers in another mode.
    void ConnectedForAnHourThen(RouterSim& router, const char* mode) {
        StartAt(router);
        Poll();
        ASSERT_EQ(Form_Hidden->ConnectionState, 0);
        router.SetMode(mode);
        clock += 1.0 / 24;
    }
    // The line of that hour's period.
    static std::string HourLine(const RouterSim& router) {
        return "IP: " + router.Address() +
               " 14/03/2002 08:15:02 - 14/03/2002 09:15:02 = 0d 01:00:00\r\n";
    }

    const std::string connectedLabel =
        "IP = 203.0.113.7, Subnet = 255.255.255.0, MAC = "
        "00:1A:2B:3C:4D:5F";

  private:
    std::optional<TOverride<std::unique_ptr<TWinInetApi>>> http_;
};

struct CutCase {
    const char* mode;
    const char* address;
    friend std::ostream& operator<<(std::ostream& os, const CutCase& c) { return os << c.mode; }
};

// The test's name is the mode's, without its dashes.
std::string CaseName(const ::testing::TestParamInfo<CutCase>& info) {
    std::string name = info.param.mode;
    std::erase(name, '-');
    return name;
}

class PageCutShort : public PollCycleTest, public ::testing::WithParamInterface<CutCase> {};

// Cut before the WAN section, a reader would take the LAN address for the WAN's; cut inside
// the WAN address, a part of it. Only a whole page decides: the state is unknown, the labels
// keep the last whole page's values, and polling goes on without a question.
TEST_P(PageCutShort, IsNoPage) {
    RouterSim router(GetParam().address);
    ConnectedForAnHourThen(router, GetParam().mode);
    Poll();
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_EQ(Form_Zelmar->Label_Wan->Caption(), connectedLabel);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
    EXPECT_EQ(Log(), HourLine(router));
}

INSTANTIATE_TEST_SUITE_P(PollCycle, PageCutShort,
                         ::testing::Values(CutCase{"cut-before-wan", "127.82.1.1"},
                                           CutCase{"cut-in-wan-ip", "127.82.1.2"},
                                           CutCase{"cut-last-byte", "127.82.1.3"}),
                         CaseName);

class Unanswered : public PollCycleTest, public ::testing::WithParamInterface<CutCase> {};

// Refused, or the head cut short: the request was not sent. The period ends with its line and
// the picture turns unknown before the dialog opens.
TEST_P(Unanswered, EndsThePeriodBeforeTheDialogOpens) {
    RouterSim router(GetParam().address);
    ConnectedForAnHourThen(router, GetParam().mode);
    const std::string line = HourLine(router);
    answers = {[&](AnsiString&) {
        EXPECT_EQ(Form_Hidden->ConnectionState, 2);
        EXPECT_EQ(Log(), line);
        return false;
    }};
    Poll();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "Can't sent request to url " + router.Address());
    EXPECT_THAT(TrayCalls(), ElementsAre("MODIFY ON", "MODIFY UNKNOWN"));
    EXPECT_FALSE(Form_Zelmar->Timer1->Enabled());
    EXPECT_EQ(Log(), line);
}

INSTANTIATE_TEST_SUITE_P(PollCycle, Unanswered,
                         ::testing::Values(CutCase{"closed", "127.82.2.1"},
                                           CutCase{"cut-in-head", "127.82.2.2"}),
                         CaseName);

// A login cancelled once is not asked again by the polls that follow, but is after the user
// confirmed an address, so that the user can still log in without a restart.
TEST_F(PollCycleTest, ACancelledLoginIsAskedAgainOnceAnAddressIsConfirmed) {
    RouterSim router("127.82.3.1", "login", "secret");
    std::deque<std::optional<TLogin>> logins = {std::nullopt, TLogin{"admin", "secret"}};
    int loginsAsked = 0;
    const TOverride login(LoginPromptSeam(), [&](HWND, const AnsiString&) {
        ++loginsAsked;
        std::optional<TLogin> login = logins.front();
        logins.pop_front();
        return login;
    });
    StartAt(router);
    Poll();
    Poll();
    EXPECT_EQ(loginsAsked, 1);
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);

    answers = {Ok()};
    Form_Hidden->RouterIPaddress1->Click();
    Poll();
    EXPECT_EQ(loginsAsked, 2);
    EXPECT_EQ(Form_Hidden->ConnectionState, 0);
}

}  // namespace
