// The session ending the program: the end signals and the session manager's "die" (a Quit event
// to the application) each run the program's end once and end the program; a signal the program
// was started with ignored stays ignored; an end that fails shows no box; a closed pipe ends
// nothing.
#include "platform/services/SessionEnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "platform/backend/Dialogs.h"
#include "platform/controls/Forms.h"
#include "platform/core/SysUtils.h"

namespace {

// Handles messages until `done` holds or `limit` has passed; answers `done`.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        Application.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

class SessionEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CatchEndSignals();
        Application.Initialize();
        OnSessionEnd([this] {
            ++ends;
            if (failing) throw EInOutError("I/O error 28", 28);
        });
    }
    void TearDown() override {
        OnSessionEnd(nullptr);
        Application.Shutdown();
    }

    int ends = 0;
    bool failing = false;
    std::vector<std::string> boxes;
    const TOverride<TErrorBox> errorBox_{
        ErrorBoxSeam(),
        [this](const AnsiString&, const AnsiString& message) { boxes.push_back(message); }};
};

void SessionManagerSaysDie() {
    // What Qt's session management does with the session manager's "die".
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

struct WayCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const WayCase& c) { return os << c.name; }
    std::function<void()> end;
};

class EndWayTest : public SessionEndTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(EndWayTest, RunsTheEndOnceAndEndsTheProgram) {
    GetParam().end();
    ASSERT_TRUE(PumpUntil([] { return Application.Terminated(); }));
    EXPECT_EQ(ends, 1);
    // Once the end has begun, the same again runs nothing.
    GetParam().end();
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, EndWayTest,
                         ::testing::Values(WayCase{"Terminate", [] { std::raise(SIGTERM); }},
                                           WayCase{"Interrupt", [] { std::raise(SIGINT); }},
                                           WayCase{"HangUp", [] { std::raise(SIGHUP); }},
                                           WayCase{"SessionManager", SessionManagerSaysDie}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionEndTest, AnEndThatFailsShowsNoBoxAndTheProgramEndsAllTheSame) {
    failing = true;
    std::raise(SIGTERM);
    ASSERT_TRUE(PumpUntil([] { return Application.Terminated(); }));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST(SessionEnd, ASignalIgnoredAtTheStartStaysIgnored) {
    std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
    CatchEndSignals();
    Application.Initialize();
    int ends = 0;
    OnSessionEnd([&] { ++ends; });
    std::raise(SIGHUP);
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Application.Terminated());
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    // The others still end it.
    std::raise(SIGTERM);
    EXPECT_TRUE(PumpUntil([] { return Application.Terminated(); }));
    EXPECT_EQ(ends, 1);
    OnSessionEnd(nullptr);
    Application.Shutdown();
    std::signal(SIGHUP, SIG_DFL);
}

// Standard error piped into a program that has ended: the write fails, and the program goes on.
TEST(SessionEnd, AWriteToAClosedPipeFailsQuietly) {
    CatchEndSignals();
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe(ends.data()), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

}  // namespace
