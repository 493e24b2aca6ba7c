// uMain: the status window's layout, start-up with and without an address, the poll cycle
// with its labels, states and errors, the address dialogs nested in each other, placement,
// dragging and closing.
#include "app/uMain.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QWidget>

#include "platform/backend/Toolkit.h"
#include "platform/backends/qt/QtCanvasFonts.h"
#include "platform/controls/Dispatch.h"
#include "platform/services/RouterClaimSeam.h"
#include "platform/winapi/WinGdi.h"
#include "tests/gui/ProgramFixture.h"
#include "tests/support/QtWidgetOf.h"

namespace {

using ::testing::ElementsAre;

using MainTest = ProgramTest;

std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (TLabel* l : {Form_Zelmar->Label_Version, Form_Zelmar->Label_Uptime, Form_Zelmar->Label_Lan,
                      Form_Zelmar->Label_LanDhcp, Form_Zelmar->Label_Wan, Form_Zelmar->Label_Dns,
                      Form_Zelmar->Label_WanDhcp}) {
        out.push_back(l->Caption());
    }
    return out;
}

std::vector<int> Bounds(const TControl* c) {
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

TEST_F(MainTest, TheLayoutIsFittedToTheRowsAtCreation) {
    Start();
    TForm_Zelmar& f = *Form_Zelmar;
    EXPECT_EQ(f.Caption(), "Zelmar-Status");
    EXPECT_EQ(f.BorderStyle(), bsNone);
    EXPECT_EQ(f.ClientWidth(), 588);
    EXPECT_EQ(f.ClientHeight(), 187);
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(f.Dragging);
    EXPECT_THAT(Bounds(f.Panel_Frame), ElementsAre(0, 0, 588, 187));
    EXPECT_THAT(Bounds(f.Panel2), ElementsAre(2, 2, 28, 183));
    EXPECT_THAT(Bounds(f.RotatedTextPanel1), ElementsAre(3, 3, 22, 177));
    EXPECT_THAT(Bounds(f.Btn_Close), ElementsAre(3, 4, 16, 16));
    EXPECT_THAT(Bounds(f.Panel_Client), ElementsAre(30, 2, 556, 183));
    int top = 5;
    for (TPanel* row :
         {f.Panel5, f.Panel_Uptime, f.Panel3, f.Panel4, f.Panel6, f.Panel7, f.Panel_WanDhcp}) {
        EXPECT_THAT(Bounds(row), ElementsAre(5, top, 546, 24)) << row->Name();
        top += 24;
    }
    EXPECT_THAT(Bounds(f.Label_Version), ElementsAre(122, 2, 422, 20));
    EXPECT_THAT(Bounds(f.Label2), ElementsAre(2, 2, 120, 20));
    std::vector<std::string> captions;
    for (TLabel* l : {f.Label2, f.Label3, f.Label4, f.Label5, f.Label100, f.Label8, f.Label6}) {
        captions.push_back(l->Caption());
        EXPECT_TRUE(l->Font()->Style().Contains(fsBold));
    }
    EXPECT_THAT(captions, ElementsAre("Versionen", "Uptime", "LAN", "", "WAN", "", ""));
    EXPECT_THAT(Labels(), ElementsAre("", "", "", "", "", "", ""));
    EXPECT_FALSE(f.Label_Version->Font()->Style().Contains(fsBold));
    EXPECT_EQ(f.Label_Version->Font()->Height(), -13);
    EXPECT_EQ(f.RotatedTextPanel1->Caption(), "Zelmar Status 1.1");
    EXPECT_EQ(f.RotatedTextPanel1->Angle(), 90);
    EXPECT_EQ(f.RotatedTextPanel1->Color(), clMaroon);
    EXPECT_EQ(f.Timer1->Interval(), 1000u);
}

TEST_F(MainTest, TheCloseGlyphIsACrossOnTransparentGrey) {
    Start();
    const TBitmap& glyph = *Form_Zelmar->Btn_Close->Glyph();
    ASSERT_EQ(glyph.Width(), 10);
    ASSERT_EQ(glyph.Height(), 10);
    const char* picture[] = {"..........", "..........", ".XX....XX.", "..XX..XX..", "...XXXX...",
                             "....XX....", "...XXXX...", "..XX..XX..", ".XX....XX.", ".........."};
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(glyph.Pixel(x, y) == clBlack, picture[y][x] == 'X') << x << "," << y;
        }
    }
    EXPECT_EQ(glyph.TransparentColor(), clSilver);
    // Drawn centred on the button's face, not on the maroon bar, with its grey left out.
    const QImage button = WidgetOf(*Form_Zelmar->Btn_Close)->grab().toImage();
    EXPECT_EQ(button.pixelColor(8, 3), QColorOf(clBtnFace));
    EXPECT_EQ(button.pixelColor(4, 5), QColorOf(clBlack));
}

// --- start-up ---

TEST_F(MainTest, AnAddressOnTheCommandLineStartsPollingWithoutADialog) {
    Start({"127.0.0.138", "127.0.0.139"});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Form_Zelmar->RouterAddress, "127.0.0.138");
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
}

// The preset is only read here: a test never confirms it, so nothing is ever told to poll it.
TEST_F(MainTest, WithoutAnAddressTheDialogOffersThePresetAndOkPollsWhatWasTyped) {
    answers = {Ok("127.0.0.141")};
    Start({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "Please enter router ip address");
    EXPECT_EQ(asked[0].Prompt, "router ip address");
    EXPECT_EQ(asked[0].Value, "192.168.0.1");
    EXPECT_EQ(Form_Zelmar->RouterAddress, "127.0.0.141");
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
}

TEST_F(MainTest, CancelAtStartUpLeavesTheIconUpAndPollingOff) {
    answers = {[this](AnsiString&) {
        // The icon is in the tray while the dialog is open.
        EXPECT_EQ(shell->Calls.front().Action, TTrayAction::Add);
        return false;
    }};
    Start({});
    EXPECT_EQ(Form_Zelmar->RouterAddress, "192.168.0.1");
    EXPECT_FALSE(Form_Zelmar->Timer1->Enabled());
    EXPECT_TRUE(TrayCalls().empty());
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
}

// --- the poll cycle ---

TEST_F(MainTest, ACycleWritesTheLabelsAndPassesTheStateWithTheTimerOffMeanwhile) {
    Start();
    inet->SetBody(StatusPage("84.57.12.201", ""));
    std::vector<bool> timerDuringSend;
    inet->OnCall = [&](const WinInetCall& call) {
        if (call.Name == "HttpSendRequestA")
            timerDuringSend.push_back(Form_Zelmar->Timer1->Enabled());
    };
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    EXPECT_THAT(timerDuringSend, ElementsAre(false));
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
    EXPECT_THAT(Labels(),
                ElementsAre("Hardware 1.02, Software 2.10.004", "2 days 03:04:05",
                            "IP = 192.168.0.1, Subnet = 255.255.255.0, MAC = 00-90-96-AA-BB-CC",
                            "DHCP = Enabled, Start = 192.168.0.100, End = 192.168.0.199",
                            "IP = 84.57.12.201, Subnet = 255.255.248.0, MAC = 00-90-96-AA-BB-CD",
                            "DNS = 1.2.3.4, ",
                            "DHCP-Server = 84.57.8.1, Leased = 1 day 00:00:00, Remain = 0 days "
                            "13:27:41"));
    EXPECT_EQ(Form_Hidden->ConnectionState, 0);
    // The request named the address and the page.
    ASSERT_GE(inet->Calls.size(), 3u);
    EXPECT_EQ(inet->Calls[1].Strings[0], "127.0.0.138");
    EXPECT_EQ(inet->Calls[2].Strings[1], "_SystemInfo.htm");
}

struct WanCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const WanCase& c) { return os << c.name; }
    std::string wanIp;
    Byte state;
};

class WanTest : public MainTest, public ::testing::WithParamInterface<WanCase> {};

TEST_P(WanTest, TheWholeWanAddressDecides) {
    Start();
    inet->SetBody(StatusPage(GetParam().wanIp));
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    EXPECT_EQ(Form_Hidden->ConnectionState, GetParam().state);
    EXPECT_THAT(Form_Zelmar->Label_Wan->Caption(),
                ::testing::StartsWith("IP = " + GetParam().wanIp + ","));
}

INSTANTIATE_TEST_SUITE_P(Table, WanTest,
                         ::testing::Values(WanCase{"Zero", "0.0.0.0", 1},
                                           WanCase{"ZeroOne", "0.0.0.1", 0},
                                           WanCase{"ZeroWithMoreAfter", "0.0.0.00", 0},
                                           WanCase{"ZeroWithMoreBefore", "00.0.0.0", 0},
                                           WanCase{"ZeroWithABlank", "0.0.0.0 ", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainTest, AnUnusablePagePassesUnknownAndKeepsTheLabels) {
    Start();
    inet->SetBody(StatusPage());
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    const std::vector<std::string> before = Labels();
    for (const std::string& page : {std::string(), StatusPage("")}) {
        Form_Hidden->SetConnectionState(0);
        inet->SetBody(page);
        Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
        EXPECT_EQ(Form_Hidden->ConnectionState, 2);
        EXPECT_EQ(Labels(), before);
        EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
    }
}

struct FailureCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }
    ProgramTest::TAnswer answer;
    bool timer;
    std::string address;
};

class SendFailureTest : public MainTest, public ::testing::WithParamInterface<FailureCase> {};

// A router that stops answering ends the running period, with its line, before the dialog opens;
// the labels stay. Cancel leaves the picture unknown and nothing polled; OK polls the address
// as typed, and the next period is that address's.
TEST_P(SendFailureTest, EndsThePeriodAndAsksForTheAddressWithTheErrorAsCaption) {
    Start();
    inet->SetBody(StatusPage());
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    const std::vector<std::string> before = Labels();
    const std::string line =
        "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 09:15:02 = 0d 01:00:00\r\n";

    clock += 1.0 / 24;
    inet->SendResults = {false};
    answers = {[&](AnsiString& value) {
        EXPECT_EQ(Form_Hidden->ConnectionState, 2);
        EXPECT_EQ(TrayCalls().back(), "MODIFY UNKNOWN");
        EXPECT_EQ(Log(), line);
        return GetParam().answer(value);
    }};
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "Can't sent request to url 127.0.0.138");
    EXPECT_EQ(asked[0].Value, "127.0.0.138");
    EXPECT_EQ(Form_Zelmar->Timer1->Enabled(), GetParam().timer);
    EXPECT_EQ(Form_Zelmar->RouterAddress, GetParam().address);
    EXPECT_EQ(Labels(), before);
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_THAT(TrayCalls(), ElementsAre("MODIFY ON", "MODIFY UNKNOWN"));
    if (!GetParam().timer) return;

    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    clock += 1.0 / 24;
    Form_Hidden->SetConnectionState(1);
    EXPECT_EQ(Log(), line + "IP: " + GetParam().address +
                         " 14/03/2002 09:15:02 - 14/03/2002 10:15:02 = 0d 01:00:00\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendFailureTest,
    ::testing::Values(FailureCase{"OkUnchanged", ProgramTest::Ok(), true, "127.0.0.138"},
                      FailureCase{"OkTyped", ProgramTest::Ok("http://127.0.0.139/x"), true,
                                  "http://127.0.0.139/x"},
                      FailureCase{"Cancel", ProgramTest::Cancel(), false, "127.0.0.138"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line of the period that the silence ended cannot be written: the error box reports it
// first, then the dialog opens, for the router; the state is unknown all the same.
TEST_F(MainTest, ASendFailureWithAFullDiskReportsTheLineAndStillAsksForTheAddress) {
    std::filesystem::create_symlink("/dev/full", LogFile());
    Start();
    inet->SetBody(StatusPage());
    Dispatch([] { Form_Zelmar->Timer1->Timer(); });
    inet->SendResults = {false};
    answers = {[this](AnsiString&) {
        EXPECT_EQ(errorBoxes.size(), 1u);
        return true;
    }};
    Dispatch([] { Form_Zelmar->Timer1->Timer(); });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "Can't sent request to url 127.0.0.138");
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_THAT(errorBoxes[0], ::testing::StartsWith("Zelmar Connection Status: I/O error 28"));
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
}

// A line the log does not take is no reason to ask for the address: the error box reports it,
// once, and polling goes on, under the box too, with the picture following the router.
TEST_F(MainTest, AFailedLogWriteInTheCycleIsReportedOnceWhilePollingGoesOn) {
    std::filesystem::create_symlink("/dev/full", LogFile());
    Start();
    inet->SetBody(StatusPage());
    Dispatch([] { Form_Zelmar->Timer1->Timer(); });
    inet->SetBody(StatusPage("0.0.0.0"));
    std::size_t sendsUnderTheBox = 0;
    whileErrorBoxOpen = [&] {
        whileErrorBoxOpen = nullptr;
        inet->SetBody(StatusPage());
        const std::size_t before = inet->Count("HttpSendRequestA");
        Dispatch([] { Form_Zelmar->Timer1->Timer(); });
        sendsUnderTheBox = inet->Count("HttpSendRequestA") - before;
    };
    Dispatch([] { Form_Zelmar->Timer1->Timer(); });
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_THAT(errorBoxes[0], ::testing::StartsWith("Zelmar Connection Status: I/O error 28"));
    EXPECT_EQ(sendsUnderTheBox, 1u);
    EXPECT_EQ(Form_Hidden->ConnectionState, 0);
    EXPECT_THAT(TrayCalls(), ElementsAre("MODIFY ON", "MODIFY OFF", "MODIFY ON"));
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
}

TEST_F(MainTest, ARaisedObjectThatIsNoExceptionLeavesPollingOff) {
    Start();
    inet->OnCall = [](const WinInetCall& call) {
        if (call.Name == "HttpSendRequestA") throw 42;
    };
    Dispatch([] { Form_Zelmar->Timer1->Timer(); });
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(errorBoxes.size(), 1u);
    EXPECT_FALSE(Form_Zelmar->Timer1->Enabled());
}

TEST_F(MainTest, ChangeRouterAddressWhilePollingKeepsOrStopsTheTimer) {
    Start();
    answers = {Ok()};
    EXPECT_TRUE(Form_Zelmar->ChangeRouterAddress());
    EXPECT_TRUE(Form_Zelmar->Visible());
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
    answers = {Cancel()};
    EXPECT_FALSE(Form_Zelmar->ChangeRouterAddress());
    EXPECT_FALSE(Form_Zelmar->Timer1->Enabled());
    EXPECT_EQ(Form_Zelmar->RouterAddress, "127.0.0.138");
}

// --- a router that another program watches ---

struct TakenCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const TakenCase& c) { return os << c.name; }
    std::vector<std::string> args;
    std::function<void(FakeWinInet&)> ask;  // after a connected cycle when there is an address
    bool timer;
    Byte state;
    std::size_t lines;
};

class TakenAddressTest : public MainTest, public ::testing::WithParamInterface<TakenCase> {};

// OK for a router that another program watches: the claim says no (and that program shows its
// window), and this program keeps its address and goes on as before the dialog. Only the
// start-up dialog leaves nothing to poll; main then ends that start.
TEST_P(TakenAddressTest, KeepsTheAddressAndGoesOnAsBefore) {
    const TakenCase& c = GetParam();
    std::vector<AnsiString> claims;
    const TOverride<TRouterClaim> claim(RouterClaimSeam(), [&](const AnsiString& address) {
        claims.push_back(address);
        return address != "127.0.0.150";
    });
    answers = {Ok("127.0.0.150")};
    Start(c.args);
    const AnsiString kept = Form_Zelmar->RouterAddress;
    if (!c.args.empty()) {
        inet->SetBody(StatusPage());
        Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
        c.ask(*inet);
    }
    EXPECT_EQ(claims, std::vector<AnsiString>{"127.0.0.150"});
    EXPECT_EQ(Form_Zelmar->RouterAddress, kept);
    EXPECT_EQ(Form_Zelmar->Timer1->Enabled(), c.timer);
    EXPECT_EQ(Form_Hidden->ConnectionState, c.state);
    const std::string log = Log();
    EXPECT_EQ(static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n')), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TakenAddressTest,
    ::testing::Values(
        TakenCase{"StartUpDialog", {}, nullptr, false, 2, 0},
        // The running period goes on: no line, no unknown picture.
        TakenCase{"AddressCommand",
                  {"127.0.0.138"},
                  [](FakeWinInet&) { Form_Hidden->RouterIPaddress1->Click(); },
                  true,
                  0,
                  0},
        // The failure ended the period; polling goes on with the router this program had.
        TakenCase{"AfterAFailedRequest",
                  {"127.0.0.138"},
                  [](FakeWinInet& inet) {
                      inet.SendResults = {false};
                      Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
                  },
                  true,
                  2,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the dialogs nested in each other ---

struct NestedCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const NestedCase& c) { return os << c.name; }
    bool innerOk;
    bool outerOk;
    bool timer;
    std::string address;
};

class NestedDialogTest : public MainTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedDialogTest, PollsGoOnUnderTheAddressDialogAndTheLastClosedDecides) {
    const NestedCase& c = GetParam();
    Start();
    Form_Zelmar->Timer1->SetInterval(10);
    inet->SetBody(StatusPage());
    answers = {[&](AnsiString& value) {
        // Polls go on under the open dialog with the old address...
        EXPECT_TRUE(PumpUntil([&] { return inet->Count("HttpSendRequestA") >= 2; }));
        EXPECT_EQ(Form_Hidden->ConnectionState, 0);
        // ...until one fails and opens its own dialog on top, which is closed first.
        inet->SendResults = {false};
        answers.push_back([&](AnsiString& inner) {
            inner = "127.0.0.140";
            return c.innerOk;
        });
        EXPECT_TRUE(PumpUntil([&] { return asked.size() == 2; }));
        value = "127.0.0.139";
        return c.outerOk;
    }};
    Form_Hidden->RouterIPaddress1->Click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].Caption, "Can't sent request to url 127.0.0.138");
    EXPECT_EQ(Form_Zelmar->Timer1->Enabled(), c.timer);
    EXPECT_EQ(Form_Zelmar->RouterAddress, c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NestedDialogTest,
    ::testing::Values(NestedCase{"InnerOkOuterCancel", true, false, false, "127.0.0.140"},
                      NestedCase{"InnerCancelOuterOk", false, true, true, "127.0.0.139"},
                      NestedCase{"BothOk", true, true, true, "127.0.0.139"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the wait for the router ---

// What the user does while the request of a cycle waits. The fake sends at once, so the test
// acts from inside the send, as the message loop of the real wait would dispatch it.
class WaitTest : public MainTest {
  public:
    using MainTest::answers;
    using MainTest::inet;

    void SetUp() override {
        MainTest::SetUp();
        Start();
        Form_Zelmar->Timer1->SetInterval(10);
        Form_Zelmar->Timer1->OnTimer = [this](TObject* sender) {
            ++ticks;
            Form_Zelmar->Timer1Timer(sender);
        };
        inet->SetBody(StatusPage());
    }

    // Runs one cycle; `during` runs once, while its request waits.
    void CycleWith(std::function<void()> during) {
        const std::size_t send = inet->Count("HttpSendRequestA") + 1;
        inet->OnCall = [this, send, during = std::move(during)](const WinInetCall& call) {
            if (call.Name == "HttpSendRequestA" && inet->Count(call.Name) == send) during();
        };
        Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
        inet->OnCall = nullptr;
    }

    // The host of the last request.
    std::string LastHost() const {
        for (auto call = inet->Calls.rbegin(); call != inet->Calls.rend(); ++call) {
            if (call->Name == "InternetConnectA") return call->Strings[0].value_or("");
        }
        return {};
    }

    int ticks = 0;
};

struct AnswerCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }
    ProgramTest::TAnswer answer;
    Byte state;  // after the cycle
    bool timer;
};

class AnswerDuringTheWaitTest : public WaitTest,
                                public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerDuringTheWaitTest, StartsNoSecondRequestAndDropsAResultNoLongerWanted) {
    const AnswerCase& c = GetParam();
    Form_Hidden->SetConnectionState(1);
    answers = {c.answer};
    CycleWith([&] {
        Form_Hidden->RouterIPaddress1->Click();
        // The timer that OK switched on ticks, and its ticks start nothing.
        PumpUntil([&] { return ticks >= 3 || !Form_Zelmar->Timer1->Enabled(); });
        EXPECT_EQ(inet->Count("HttpSendRequestA"), 1u);
    });
    EXPECT_EQ(Form_Hidden->ConnectionState, c.state);
    EXPECT_EQ(Form_Zelmar->Timer1->Enabled(), c.timer);
    EXPECT_EQ(Form_Zelmar->Label_Wan->Caption().empty(), c.state != 0);
    // The next cycle asks the address now in force.
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    EXPECT_EQ(LastHost(), Form_Zelmar->RouterAddress);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerDuringTheWaitTest,
    ::testing::Values(AnswerCase{"OkSameAddressTakesTheResult", ProgramTest::Ok(), 0, true},
                      // The result said nothing about 127.0.0.139: the state stays unknown.
                      AnswerCase{"OkNewAddressDropsTheResult", ProgramTest::Ok("127.0.0.139"), 2,
                                 true},
                      // Nothing is watched after Cancel: the page that comes sets no state.
                      AnswerCase{"CancelDropsTheResult", ProgramTest::Cancel(), 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }
    std::function<void(WaitTest&)> script;  // sets up the cycle, whose request waits
    std::size_t dialogs;                    // opened before "&Close"
    // Only a router that stopped answering ends the period before "&Close", with its line.
    Byte state = 0;
    std::vector<std::string> pictures = {};  // since the connected one
};

class EndDuringACycleTest : public WaitTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDuringACycleTest, LeavesExactlyOneLineForThePeriod) {
    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
    ASSERT_EQ(Form_Hidden->ConnectionState, 0);
    const auto connected = static_cast<long>(TrayCalls().size());
    clock += 7.0 / 86400;
    GetParam().script(*this);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(Log(), "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 08:15:09 = 0d 00:00:07\r\n");
    EXPECT_EQ(asked.size(), GetParam().dialogs);
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ(Form_Hidden->ConnectionState, GetParam().state);
    const std::vector<std::string> calls = TrayCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + connected, calls.end()),
              GetParam().pictures);
    EXPECT_EQ(Form_Zelmar->RouterAddress, "127.0.0.138");
}

void ChooseClose() {
    Form_Hidden->Test31->Click();
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndDuringACycleTest,
    ::testing::Values(
        // The real wait gives up the request when the end begins: the send fails.
        EndCase{"InTheHang",
                [](WaitTest& t) {
                    t.inet->SendResults = {false};
                    t.CycleWith(ChooseClose);
                },
                0},
        EndCase{"InTheHangWithAPageAfterAll",
                [](WaitTest& t) {
                    t.inet->SetBody(StatusPage("0.0.0.0"));
                    t.CycleWith(ChooseClose);
                },
                0},
        EndCase{"InTheLoginDialog",
                [](WaitTest& t) {
                    t.inet->SetBody(StatusPage("0.0.0.0"));
                    t.inet->OnCall = [](const WinInetCall& call) {
                        if (call.Name == "InternetErrorDlg") ChooseClose();
                    };
                    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
                },
                0},
        EndCase{"InTheDialogOfAFailedRequest",
                [](WaitTest& t) {
                    t.inet->SendResults = {false};
                    t.answers = {[](AnsiString& value) {
                        ChooseClose();
                        value = "127.0.0.139";
                        return true;
                    }};
                    Form_Zelmar->Timer1Timer(Form_Zelmar->Timer1);
                },
                1,
                2,
                {"MODIFY UNKNOWN"}},
        EndCase{"InTheAddressDialogOpenedDuringTheHang",
                [](WaitTest& t) {
                    t.answers = {[](AnsiString& value) {
                        ChooseClose();
                        value = "127.0.0.139";
                        return true;
                    }};
                    t.CycleWith([] { Form_Hidden->RouterIPaddress1->Click(); });
                },
                1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- placement, dragging, closing ---

class FrameTest : public MainTest {
  protected:
    void SetUp() override {
        MainTest::SetUp();
        Start();
    }
    std::vector<int> Place() const { return Bounds(Form_Zelmar); }
    const TOverride<std::optional<TRect>> workArea_{WorkAreaSeam(), Rect(0, 0, 1024, 738)};
};

TEST_F(FrameTest, ShowingPlacesTheWindowInTheWorkAreasCornerEachTime) {
    Form_Zelmar->Show();
    EXPECT_THAT(Place(), ElementsAre(436, 551, 588, 187));
    Form_Zelmar->SetBounds(10, 20, 588, 187);
    Form_Zelmar->Show();  // already visible: stays
    EXPECT_THAT(Place(), ElementsAre(10, 20, 588, 187));
    Form_Zelmar->Btn_Close->Click();
    EXPECT_FALSE(Form_Zelmar->Visible());
    Form_Zelmar->Show();
    EXPECT_THAT(Place(), ElementsAre(436, 551, 588, 187));
}

TEST_F(FrameTest, AWindowManagerCloseOnlyHidesTheWindow) {
    Form_Zelmar->Show();
    WidgetOf(*Form_Zelmar)->close();
    EXPECT_FALSE(Form_Zelmar->Visible());
    EXPECT_FALSE(Application.Terminated());
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
}

struct PressCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const PressCase& c) { return os << c.name; }
    TMouseButton button;
    TShiftState shift;
    bool drags;
};

class DragTest : public FrameTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DragTest, OnlyAPlainLeftPressDragsTheWindow) {
    Form_Zelmar->Show();
    TForm_Zelmar& f = *Form_Zelmar;
    f.RotatedTextPanel1MouseDown(nullptr, GetParam().button, GetParam().shift, 10, 100);
    f.RotatedTextPanel1MouseMove(nullptr, {ssLeft}, 40, 90);
    if (GetParam().drags) {
        EXPECT_THAT(Place(), ElementsAre(466, 541, 588, 187));
    } else {
        EXPECT_THAT(Place(), ElementsAre(436, 551, 588, 187));
    }
    // A right press with the left still held changes nothing; its release ends the drag.
    f.RotatedTextPanel1MouseDown(nullptr, mbRight, {ssLeft, ssRight}, 40, 90);
    EXPECT_EQ(f.Dragging, GetParam().drags);
    const std::vector<int> placed = Place();
    f.RotatedTextPanel1MouseUp(nullptr, mbRight, {ssLeft}, 40, 90);
    f.RotatedTextPanel1MouseMove(nullptr, {ssLeft}, 60, 70);
    EXPECT_FALSE(f.Dragging);
    EXPECT_EQ(Place(), placed);
}

// A dialog that opened during a drag took the release: the next move, made without the left
// button, ends the drag instead of moving the window.
TEST_F(FrameTest, AMoveWithoutTheLeftButtonEndsTheDrag) {
    Form_Zelmar->Show();
    TForm_Zelmar& f = *Form_Zelmar;
    f.RotatedTextPanel1MouseDown(nullptr, mbLeft, {ssLeft}, 10, 100);
    f.RotatedTextPanel1MouseMove(nullptr, {}, 40, 90);
    EXPECT_FALSE(f.Dragging);
    f.RotatedTextPanel1MouseMove(nullptr, {ssLeft}, 60, 70);
    EXPECT_THAT(Place(), ElementsAre(436, 551, 588, 187));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DragTest,
    ::testing::Values(PressCase{"Left", mbLeft, {ssLeft}, true},
                      PressCase{"LeftWithShift", mbLeft, {ssLeft, ssShift}, false},
                      PressCase{"LeftWithCtrl", mbLeft, {ssLeft, ssCtrl}, false},
                      PressCase{"LeftWithRightHeld", mbLeft, {ssLeft, ssRight}, false},
                      PressCase{"DoubleClick", mbLeft, {ssLeft, ssDouble}, false},
                      PressCase{"Right", mbRight, {ssRight}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
