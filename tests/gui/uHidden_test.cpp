// uHidden: the tray controller's description and start-up, the connection-state changes with
// their pictures and log lines, the log line's text, the log file's failures, and the tray
// menu's commands.
#include "app/uHidden.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/controls/Dispatch.h"
#include "platform/services/SessionEndAction.h"
#include "tests/gui/ProgramFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using HiddenTest = ProgramTest;

TEST_F(HiddenTest, DescriptionAndFormCreateSetUpTheTrayAndTheState) {
    Start();
    TPopupMenu* menu = Form_Hidden->PopupMenu1;
    EXPECT_EQ(menu->Alignment, paRight);
    ASSERT_EQ(menu->Items()->Count(), 4);
    EXPECT_EQ(menu->Items()->Items(0), Form_Hidden->Test11);
    EXPECT_EQ(menu->Items()->Items(1), Form_Hidden->RouterIPaddress1);
    EXPECT_EQ(menu->Items()->Items(2), Form_Hidden->Test21);
    EXPECT_EQ(menu->Items()->Items(3), Form_Hidden->Test31);
    EXPECT_EQ(Form_Hidden->Test11->Caption, "&Informations...");
    EXPECT_EQ(Form_Hidden->RouterIPaddress1->Caption, "Router IP address...");
    EXPECT_TRUE(Form_Hidden->Test21->IsLine());
    EXPECT_FALSE(Form_Hidden->Test21->OnClick);
    EXPECT_EQ(Form_Hidden->Test31->Caption, "&Close");

    TTrayIcon* tray = Form_Hidden->TrayIcon1;
    EXPECT_TRUE(tray->Active());
    EXPECT_EQ(tray->ToolTip(), "Zelmar WAN connection check...");
    EXPECT_EQ(tray->PopupMenu, menu);
    // The icon is up with the unknown picture and the tooltip.
    ASSERT_FALSE(shell->Calls.empty());
    EXPECT_EQ(shell->Calls.front().Action, TTrayAction::Add);
    EXPECT_EQ(shell->Calls.back().Icon.Icon, LoadIcon(HInstance, "UNKNOWN"));
    EXPECT_EQ(shell->Calls.back().Icon.Tip, "Zelmar WAN connection check...");

    EXPECT_EQ(Form_Hidden->Caption(), "Placeholder Form");
    EXPECT_EQ(Form_Hidden->Left(), -5000);
    EXPECT_FALSE(Form_Hidden->Visible());
    EXPECT_EQ(Application.MainForm, Form_Hidden);
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_EQ(Form_Hidden->ConnectedSince, clock);
    EXPECT_EQ(createdLogFileName, ExtractFilePath(ParamStr(0)) + "logfile.txt");
    EXPECT_EQ(createdLogFileName.front(), '/');
}

// --- connection states ---

struct StateCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const StateCase& c) { return os << c.name; }
    std::vector<Byte> states;           // reported one after the other, a minute apart
    std::vector<std::string> pictures;  // sent to the tray after the start's ADD
    std::vector<std::string> lines;     // the log's, without their CR LF
};

class StateTest : public HiddenTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateTest, ChangesShowThePictureAndEndPeriodsWithALine) {
    Start();
    for (Byte state : GetParam().states) {
        clock += 1.0 / 24 / 60;
        Form_Hidden->SetConnectionState(state);
        EXPECT_EQ(Form_Hidden->ConnectionState, state);
    }
    std::vector<std::string> expected;
    for (const std::string& p : GetParam().pictures) expected.push_back("MODIFY " + p);
    EXPECT_EQ(TrayCalls(), expected);
    std::string log;
    for (const std::string& line : GetParam().lines) log += line + "\r\n";
    EXPECT_EQ(Log(), log);
}

// The states are reported from 08:16:02 on, one a minute.
const std::string FirstMinute =
    "IP: 127.0.0.138 14/03/2002 08:16:02 - 14/03/2002 08:17:02 = 0d 00:01:00";

INSTANTIATE_TEST_SUITE_P(
    Table, StateTest,
    ::testing::Values(
        StateCase{"UnknownToUnknown", {2}, {}, {}}, StateCase{"UnknownToOn", {0}, {"ON"}, {}},
        StateCase{"UnknownToOff", {1}, {"OFF"}, {}}, StateCase{"OnToOn", {0, 0}, {"ON"}, {}},
        StateCase{"OnToOff", {0, 1}, {"ON", "OFF"}, {FirstMinute}},
        StateCase{"OnToUnknown", {0, 2}, {"ON", "UNKNOWN"}, {FirstMinute}},
        StateCase{"OffToOn", {1, 0}, {"OFF", "ON"}, {}}, StateCase{"OffToOff", {1, 1}, {"OFF"}, {}},
        StateCase{"OffToUnknownAndBack", {1, 2, 1}, {"OFF", "UNKNOWN", "OFF"}, {}},
        StateCase{"OneFailedPollInAConnection",
                  {0, 2, 0, 1},
                  {"ON", "UNKNOWN", "ON", "OFF"},
                  {FirstMinute,
                   "IP: 127.0.0.138 14/03/2002 08:18:02 - 14/03/2002 08:19:02 = 0d 00:01:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The change is not lost when the picture fails: the line is written and the state stored
// before the error goes on.
TEST_F(HiddenTest, AFailedPictureStillEndsThePeriodAndStoresTheState) {
    Start();
    Form_Hidden->SetConnectionState(0);
    clock += 1.0 / 24;
    shell->OnCall = [](const TShellCall&) { throw Exception("out of pictures"); };
    EXPECT_THROW(Form_Hidden->SetConnectionState(1), Exception);
    shell->OnCall = nullptr;
    EXPECT_EQ(Form_Hidden->ConnectionState, 1);
    EXPECT_EQ(Log(), "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 09:15:02 = 0d 01:00:00\r\n");
}

TEST_F(HiddenTest, ARepeatedConnectedStateKeepsThePeriodsStart) {
    Start();
    Form_Hidden->SetConnectionState(0);
    const TDateTime start = clock;
    clock += 0.5;
    Form_Hidden->SetConnectionState(0);
    EXPECT_EQ(Form_Hidden->ConnectedSince, start);
}

// --- the line ---

struct LineCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }
    TDateTime start;
    TDateTime end;
    TFormatSettings separators;
    std::string line;
};

class LineTest : public HiddenTest, public ::testing::WithParamInterface<LineCase> {
  protected:
    void TearDown() override {
        FormatSettings = TFormatSettings{};
        HiddenTest::TearDown();
    }
};

TEST_P(LineTest, IsWrittenWithCrLf) {
    Start({"127.0.0.1"});
    FormatSettings = GetParam().separators;
    clock = GetParam().start;
    Form_Hidden->SetConnectionState(0);
    clock = GetParam().end;
    Form_Hidden->SetConnectionState(1);
    EXPECT_EQ(Log(), GetParam().line + "\r\n");
}

constexpr double Hour = 1.0 / 24;
INSTANTIATE_TEST_SUITE_P(
    Table, LineTest,
    ::testing::Values(
        LineCase{"WorkedExample",
                 ProgramTest::At(2002, 3, 14, 8, 15, 2),
                 ProgramTest::At(2002, 3, 15, 9, 20, 47),
                 {'/', ':'},
                 "IP: 127.0.0.1 14/03/2002 08:15:02 - 15/03/2002 09:20:47 = 1d 01:05:45"},
        LineCase{"GermanSeparators",
                 ProgramTest::At(2002, 3, 14, 8, 15, 2),
                 ProgramTest::At(2002, 3, 15, 9, 20, 47),
                 {'.', ':'},
                 "IP: 127.0.0.1 14.03.2002 08:15:02 - 15.03.2002 09:20:47 = 1d 01:05:45"},
        LineCase{"OtherTimeSeparator",
                 ProgramTest::At(2002, 3, 14, 8, 15, 2),
                 ProgramTest::At(2002, 3, 14, 9, 20, 47),
                 {'-', '.'},
                 "IP: 127.0.0.1 14-03-2002 08.15.02 - 14-03-2002 09.20.47 = 0d 01.05.45"},
        LineCase{"SevenSeconds",
                 ProgramTest::At(2002, 3, 14, 23, 59, 58),
                 ProgramTest::At(2002, 3, 15, 0, 0, 5),
                 {'/', ':'},
                 "IP: 127.0.0.1 14/03/2002 23:59:58 - 15/03/2002 00:00:05 = 0d 00:00:07"},
        LineCase{"FiftyHoursThreeMinutes",
                 ProgramTest::At(2002, 3, 14, 8, 0, 0),
                 ProgramTest::At(2002, 3, 14, 8, 0, 0) + 50 * Hour + 3 * Hour / 60,
                 {'/', ':'},
                 "IP: 127.0.0.1 14/03/2002 08:00:00 - 16/03/2002 10:03:00 = 2d 02:03:00"},
        LineCase{"ClockSetBack",
                 ProgramTest::At(2002, 3, 15, 9, 20, 47),
                 ProgramTest::At(2002, 3, 14, 8, 15, 2),
                 {'/', ':'},
                 "IP: 127.0.0.1 15/03/2002 09:20:47 - 14/03/2002 08:15:02 = -1d 01:05:45"},
        LineCase{"ClockSetBackLessThanADay",
                 ProgramTest::At(2002, 3, 14, 9, 0, 0),
                 ProgramTest::At(2002, 3, 14, 8, 59, 30),
                 {'/', ':'},
                 "IP: 127.0.0.1 14/03/2002 09:00:00 - 14/03/2002 08:59:30 = 0d 00:00:30"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock gives instants; the log shows them on the local clock. An hour of real time across
// the change to summer time reads two hours; across the change back, none.
TEST_F(HiddenTest, TheLogShowsLocalTimesOnEachSideOfASummerTimeChange) {
    const TScopedTimeZone berlin("Europe/Berlin");
    Start({"127.0.0.1"});
    for (const int month : {3, 10}) {
        const int day = month == 3 ? 31 : 27;
        clock = At(2002, month, day, 0, 30, 0);  // UTC
        Form_Hidden->SetConnectionState(0);
        clock += Hour;
        Form_Hidden->SetConnectionState(1);
    }
    EXPECT_EQ(Log(),
              "IP: 127.0.0.1 31/03/2002 01:30:00 - 31/03/2002 03:30:00 = 0d 02:00:00\r\n"
              "IP: 127.0.0.1 27/10/2002 02:30:00 - 27/10/2002 02:30:00 = 0d 00:00:00\r\n");
}

// --- the file ---

TEST_F(HiddenTest, AnExistingLogIsKeptWholeAndGetsTheLineAtItsEnd) {
    const std::string earlier = "IP: 1.2.3.4 earlier line\r\nno line end";
    std::ofstream(LogFile(), std::ios::binary) << earlier;
    Start();
    Form_Hidden->SetConnectionState(0);
    clock += 7.0 / 86400;
    Form_Hidden->SetConnectionState(2);
    EXPECT_EQ(
        Log(),
        earlier + "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 08:15:09 = 0d 00:00:07\r\n");
}

// --- a log that does not take its lines ---

// The report of what `f` raised of the log's; empty when it raised nothing.
template <class F>
std::string Reported(F f) {
    try {
        f();
    } catch (const EInOutError& e) {
        return e.what();
    }
    return {};
}

const std::string FirstHour =
    "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 09:15:02 = 0d 01:00:00";
const std::string ThirdHour =
    "IP: 127.0.0.138 14/03/2002 10:15:02 - 14/03/2002 11:15:02 = 0d 01:00:00";

struct RefusalCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const RefusalCase& c) { return os << c.name; }
    std::function<void(const std::filesystem::path& log)> refuse;
    std::string report;  // how the report begins
};

// A log that refuses its lines until it is removed, which gives it room again.
class RefusingLogTest : public HiddenTest, public ::testing::WithParamInterface<RefusalCase> {
  protected:
    void SetUp() override {
        HiddenTest::SetUp();
        GetParam().refuse(LogFile());
        Start();
        Form_Hidden->SetConnectionState(0);
    }
};

// The state and the picture follow the router whatever the log does; the lines wait in memory,
// in order and each with its own period, until the log takes them. A failure is reported once,
// and again only after a line got in.
TEST_P(RefusingLogTest, TheStateFollowsTheRouterAndTheKeptLinesGetInOnceThereIsRoom) {
    clock += Hour;
    EXPECT_THAT(Reported([] { Form_Hidden->SetConnectionState(1); }),
                ::testing::StartsWith(GetParam().report));
    EXPECT_EQ(Form_Hidden->ConnectionState, 1);
    clock += Hour;
    for (const Byte state : {0, 0}) {
        EXPECT_EQ(Reported([&] { Form_Hidden->SetConnectionState(state); }), "");
    }
    clock += Hour;
    EXPECT_EQ(Reported([] { Form_Hidden->SetConnectionState(2); }), "");
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_THAT(TrayCalls(), ElementsAre("MODIFY ON", "MODIFY OFF", "MODIFY ON", "MODIFY UNKNOWN"));
    EXPECT_FALSE(std::filesystem::is_regular_file(LogFile()));

    // The next poll, though it changes nothing, writes them; none is written twice.
    std::filesystem::remove(LogFile());
    Form_Hidden->SetConnectionState(2);
    Form_Hidden->SetConnectionState(2);
    EXPECT_EQ(Log(), FirstHour + "\r\n" + ThirdHour + "\r\n");

    std::filesystem::remove(LogFile());
    GetParam().refuse(LogFile());
    Form_Hidden->SetConnectionState(0);
    EXPECT_THAT(Reported([] { Form_Hidden->SetConnectionState(1); }),
                ::testing::StartsWith(GetParam().report));
}

// The address command reports the failure in the error box; the state becomes unknown all the
// same, and the new address and polling stay.
TEST_P(RefusingLogTest, TheAddressCommandReportsItAndKeepsTheNewAddress) {
    answers = {Ok("127.0.0.139")};
    Dispatch([] { Form_Hidden->RouterIPaddress1->Click(); });
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_THAT(errorBoxes[0],
                ::testing::StartsWith("Zelmar Connection Status: " + GetParam().report));
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_EQ(Form_Zelmar->RouterAddress, "127.0.0.139");
    EXPECT_TRUE(Form_Zelmar->Timer1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusingLogTest,
    ::testing::Values(RefusalCase{"FullDisk",
                                  [](const std::filesystem::path& log) {
                                      std::filesystem::create_symlink("/dev/full", log);
                                  },
                                  "I/O error 28: No space left on device"},
                      // Today's log is a folder: it can be neither opened nor created.
                      RefusalCase{"NeitherOpenedNorCreated",
                                  [](const std::filesystem::path& log) {
                                      std::filesystem::create_directory(log);
                                  },
                                  "I/O error 21: Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }
    std::function<void()> end;
    bool box;
};

class EndWithKeptLinesTest : public HiddenTest, public ::testing::WithParamInterface<EndCase> {};

// The lines are kept until "&Close" or the session's end: tried once more, then written to the
// standard error; "&Close" says in its box how many were lost. Either way the program ends.
TEST_P(EndWithKeptLinesTest, WritesWhatTheLogDidNotTakeToTheStandardError) {
    std::filesystem::create_symlink("/dev/full", LogFile());
    Start();
    Form_Hidden->SetConnectionState(0);
    clock += Hour;
    Reported([] { Form_Hidden->SetConnectionState(1); });
    clock += Hour;
    Form_Hidden->SetConnectionState(0);
    clock += Hour;
    ::testing::internal::CaptureStderr();
    GetParam().end();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_THAT(said, ::testing::HasSubstr(FirstHour + "\n" + ThirdHour + "\n"));
    const std::string lost = "2 line(s) of the connection log could not be written";
    if (GetParam().box) {
        ASSERT_EQ(errorBoxes.size(), 1u);
        EXPECT_THAT(errorBoxes[0], ::testing::StartsWith("Zelmar Connection Status: I/O error 28"));
        EXPECT_THAT(errorBoxes[0], ::testing::HasSubstr(lost));
    } else {
        EXPECT_THAT(errorBoxes, IsEmpty());
        EXPECT_THAT(said, ::testing::HasSubstr(lost));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndWithKeptLinesTest,
    ::testing::Values(EndCase{"Close", [] { Dispatch([] { Form_Hidden->Test31->Click(); }); },
                              true},
                      EndCase{"SessionEnd",
                              [] {
                                  backend::SessionEndAction() = [] {
                                      Form_Hidden->CloseApplication(Form_Hidden);
                                  };
                                  backend::EndForTheSession();
                                  backend::SessionEndAction() = nullptr;
                              },
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the menu ---

TEST_F(HiddenTest, TrayClickAndInformationsShowTheStatusWindow) {
    Start();
    EXPECT_FALSE(Form_Zelmar->Visible());
    Form_Hidden->TrayIcon1->OnClick(Form_Hidden->TrayIcon1);
    EXPECT_TRUE(Form_Zelmar->Visible());
    Form_Zelmar->Close();
    EXPECT_FALSE(Form_Zelmar->Visible());
    Form_Hidden->Test11->Click();
    EXPECT_TRUE(Form_Zelmar->Visible());
}

// Polls go on under the dialog of "Router IP address...": a period that one of them starts is
// ended by OK, under the old address, and the state becomes unknown.
TEST_F(HiddenTest, TheAddressCommandLooksAtTheStateOnlyAfterItsDialogClosed) {
    Start();
    inet->SetBody(StatusPage());
    answers = {[this](AnsiString& value) {
        Form_Zelmar->Timer1->Timer();  // a tick in the dialog's loop
        EXPECT_EQ(Form_Hidden->ConnectionState, 0);
        clock += Hour;
        value = "127.0.0.139";
        return true;
    }};
    Form_Hidden->RouterIPaddress1->Click();
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    EXPECT_THAT(TrayCalls(), ElementsAre("MODIFY ON", "MODIFY UNKNOWN"));
    EXPECT_EQ(Log(), "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 09:15:02 = 0d 01:00:00\r\n");
}

struct AddressCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const AddressCase& c) { return os << c.name; }
    Byte state;
    bool ok;
    int lines;
    std::vector<std::string> pictures;  // after those that reached the state
};

class AddressCommandTest : public HiddenTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressCommandTest, EndsAPeriodUnderTheOldAddressAndResetsTheState) {
    const AddressCase& c = GetParam();
    Start();
    Form_Hidden->SetConnectionState(c.state);
    const std::size_t before = TrayCalls().size();
    clock += Hour;
    answers = {c.ok ? Ok("127.0.0.139") : Cancel()};
    Form_Hidden->RouterIPaddress1->Click();

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "Please enter router ip address");
    EXPECT_EQ(asked[0].Value, "127.0.0.138");
    EXPECT_TRUE(Form_Zelmar->Visible());
    EXPECT_EQ(Form_Zelmar->Timer1->Enabled(), c.ok);
    EXPECT_EQ(Form_Zelmar->RouterAddress, c.ok ? "127.0.0.139" : "127.0.0.138");
    // OK or Cancel, the router watched before is no longer: its state is unknown.
    EXPECT_EQ(Form_Hidden->ConnectionState, 2);
    const std::vector<std::string> calls = TrayCalls();
    const std::vector<std::string> pictures(calls.begin() + static_cast<long>(before), calls.end());
    EXPECT_EQ(pictures, c.pictures);
    if (c.lines) {
        EXPECT_EQ(Log(),
                  "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 09:15:02 = 0d 01:00:00\r\n");
    } else {
        EXPECT_FALSE(std::filesystem::exists(LogFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressCommandTest,
    ::testing::Values(AddressCase{"ConnectedOk", 0, true, 1, {"MODIFY UNKNOWN"}},
                      // Cancel stops watching: the period ends then, as under OK.
                      AddressCase{"ConnectedCancel", 0, false, 1, {"MODIFY UNKNOWN"}},
                      AddressCase{"DisconnectedOk", 1, true, 0, {"MODIFY UNKNOWN"}},
                      AddressCase{"DisconnectedCancel", 1, false, 0, {"MODIFY UNKNOWN"}},
                      AddressCase{"UnknownOk", 2, true, 0, {}},
                      AddressCase{"UnknownCancel", 2, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.name; }
    Byte state;
    bool line;
};

class CloseCommandTest : public HiddenTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCommandTest, WritesARunningPeriodAndEndsTheProgram) {
    Start();
    Form_Hidden->SetConnectionState(GetParam().state);
    clock += 7.0 / 86400;
    Form_Hidden->Test31->Click();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(Form_Hidden->ConnectionState, GetParam().state);
    if (GetParam().line) {
        EXPECT_EQ(Log(),
                  "IP: 127.0.0.138 14/03/2002 08:15:02 - 14/03/2002 08:15:09 = 0d 00:00:07\r\n");
    } else {
        EXPECT_FALSE(std::filesystem::exists(LogFile()));
    }
    // Destroying the forms takes the icon out of the tray.
    std::unique_ptr<TComponent> hidden(std::exchange(Form_Hidden, nullptr));
    hidden.reset();
    EXPECT_EQ(shell->Calls.back().Action, TTrayAction::Delete);
}

INSTANTIATE_TEST_SUITE_P(Table, CloseCommandTest,
                         ::testing::Values(CloseCase{"Connected", 0, true},
                                           CloseCase{"Disconnected", 1, false},
                                           CloseCase{"Unknown", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- notifications ---

// A change of the link that has held is told at the tray icon, with --notify only.
TEST_F(HiddenTest, AHeldChangeIsToldAtTheIconOnlyWhenAsked) {
    Start();
    const auto balloons = [this] {
        std::vector<std::string> titles;
        for (const TShellCall& call : shell->Calls) {
            if (call.Icon.Balloon) titles.push_back(call.Icon.Balloon->Title);
        }
        return titles;
    };
    Form_Hidden->WatchStarts("127.0.0.1");
    for (const Byte state : {0, 0, 0, 1, 1, 1}) Form_Hidden->Watched(state, "");
    EXPECT_THAT(balloons(), IsEmpty()) << "without --notify";
    Form_Hidden->NotifyLinkChanges = true;
    for (const Byte state : {0, 0}) Form_Hidden->Watched(state, "");
    EXPECT_THAT(balloons(), IsEmpty()) << "two polls are no change yet";
    Form_Hidden->Watched(0, "");
    EXPECT_THAT(balloons(), ElementsAre("WAN connection back"));
    // Another router's watch starts afresh: its first side is not told.
    Form_Hidden->WatchStarts("127.0.0.2");
    for (const Byte state : {1, 1, 1}) Form_Hidden->Watched(state, "");
    EXPECT_THAT(balloons(), ElementsAre("WAN connection back"));
}

}  // namespace
