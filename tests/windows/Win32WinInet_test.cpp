// The Win32 WinINet backend against the routers that tests/windows/wine-tests.sh started: what
// WinINet must not do on its own (follow a redirect, open a second connection, take a port or a
// login out of the host), the whole page or a failed read, the limits in time and size while
// the message loop runs on, and the login asked once per host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/backend/MessageLoop.h"
#include "platform/backends/win32/Win32HttpBackend.h"
#include "platform/controls/Forms.h"
#include "platform/winapi/LoginPrompt.h"
#include "platform/winapi/WinInet.h"
#include "tests/support/RouterSim.h"
#include "tests/support/StatusRequest.h"

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {
constexpr DWORD ReadSize = 2049;  // what the program reads at a time
constexpr std::size_t BodyCap = 4 * 1024 * 1024;
const std::string Agent = "Zelmar-ConnectTest 1.0";
const std::string Router = "127.102.2.1";
const std::string OtherRouter = "127.102.2.2";
const std::string KeptAliveRouter = "127.102.2.3";  // no other test's connection kept to it
// Limits short enough that a test about running out need not wait for the program's 15 s.
constexpr TRequestLimits ShortLimits{1'000, 3'000};

struct FetchResult {
    bool sent = false;
    std::string body;
    bool whole = false;  // the reads ended with a read of nothing, not with a failed one
};

class Win32WinInetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session_ = InternetOpenA(Agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr,
                                 INTERNET_FLAG_NO_AUTH);
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        if (session_) InternetCloseHandle(session_);
        Application.Shutdown();
    }

    // The fetch the program makes: connect, open the request, send it (again while the login
    // step asks for a retry), then read it out.
    FetchResult Fetch(const std::string& host) {
        FetchResult result;
        const auto [connection, request] = OpenStatusRequest(session_, host);
        void* data = nullptr;
        do {
            result.sent = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != 0;
        } while (result.sent &&
                 InternetErrorDlg(nullptr, request, ERROR_SUCCESS, FLAGS_ERROR_UI_FILTER_FOR_ERRORS,
                                  &data) == ERROR_INTERNET_FORCE_RETRY);
        if (result.sent) {
            char buffer[ReadSize];
            DWORD n = 0;
            while ((result.whole = InternetReadFile(request, buffer, ReadSize, &n)) && n > 0)
                result.body.append(buffer, n);
        }
        EXPECT_TRUE(InternetCloseHandle(request));
        EXPECT_TRUE(InternetCloseHandle(connection));
        return result;
    }

    const TOverride<std::unique_ptr<TWinInetApi>> http_{HttpSeam(), MakeWin32WinInet(ShortLimits)};
    HINTERNET session_ = nullptr;
    std::vector<TLogin> answers_;  // what the login prompt answers, in turn; then Cancel
    std::vector<std::string> asked_;

  private:
    const TOverride<TLoginPrompt> login_{
        LoginPromptSeam(), [this](HWND, const AnsiString& host) -> std::optional<TLogin> {
            asked_.push_back(host);
            if (answers_.empty()) return std::nullopt;
            TLogin login = answers_.front();
            answers_.erase(answers_.begin());
            return login;
        }};
};

// Ticks every 20 ms for as long as it lives.
class Ticker {
  public:
    Ticker() { timer_.Start(20); }
    int Ticks() const { return ticks_; }

  private:
    int ticks_ = 0;
    TLoopTimer timer_{[this] {
        ++ticks_;
        timer_.Start(20);
    }};
};

TEST_F(Win32WinInetTest, SendsAPlainGetWithTheAgentAndNoCacheOrCookies) {
    RouterSim sim(Router);
    const FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_TRUE(r.whole);
    EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
    const std::string head = sim.LastRequest();
    EXPECT_THAT(head, StartsWith("GET /_SystemInfo.htm HTTP/1.1\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nUser-Agent: " + Agent + "\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nCache-Control: no-cache\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nPragma: no-cache\r\n"));
    EXPECT_THAT(head, Not(HasSubstr("Cookie")));
    EXPECT_THAT(head, Not(HasSubstr("Authorization")));
    EXPECT_TRUE(asked_.empty());
}

TEST_F(Win32WinInetTest, ARedirectIsReadAsItCameAndNotFollowed) {
    RouterSim sim(Router, "redirect");
    const FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_EQ(r.body, "moved\n");
    EXPECT_EQ(sim.GetStats().requests, 1);
}

TEST_F(Win32WinInetTest, KeepsOneConnectionAcrossFetches) {
    RouterSim sim(KeptAliveRouter);
    for (int i = 0; i < 20; ++i) {
        const FetchResult r = Fetch(sim.Address());
        ASSERT_TRUE(r.sent);
        ASSERT_THAT(r.body, HasSubstr("System Up Time"));
    }
    const RouterSim::Stats stats = sim.GetStats();
    EXPECT_EQ(stats.connections, 1);
    EXPECT_EQ(stats.requests, 20);
}

// A port or a login written into the host changes neither: the send fails as for a host that
// cannot be resolved, and nothing reaches the router.
TEST_F(Win32WinInetTest, HostIsNeverTakenApartAsAUrl) {
    RouterSim sim(Router);
    for (std::string host : {Router + ":8081", "user@" + Router, "admin:secret@" + Router,
                             Router + " ", Router + "/x", std::string()}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(Fetch(host).sent);
    }
    EXPECT_EQ(sim.GetStats().requests, 0);
}

// Once the head is in, a body that stops until the time-out, is cut off, is reset, lacks its
// last byte or runs past the cap is sent: the reads hand out what came, and the read that meets
// the early end fails.
TEST_F(Win32WinInetTest, TheReadThatMeetsAnEarlyEndFails) {
    RouterSim sim(Router);
    for (const char* mode : {"stall", "cutoff", "reset", "cut-last-byte", "huge"}) {
        SCOPED_TRACE(mode);
        sim.SetMode(mode);
        const FetchResult r = Fetch(sim.Address());
        ASSERT_TRUE(r.sent);
        EXPECT_FALSE(r.whole);
        EXPECT_THAT(r.body, StartsWith("<html>"));
        EXPECT_THAT(r.body, Not(HasSubstr("</html>\r\n")));
        EXPECT_LE(r.body.size(), BodyCap);
    }
    sim.SetMode("huge");
    EXPECT_EQ(Fetch(sim.Address()).body.size(), BodyCap);
}

// No status line, or a broken one, is no answer; a router that never answers is given up when
// the request's time runs out, and the message loop runs all the while. (A head that the
// connection's end cuts short is a whole head with no body to WinINet, which does not say
// whether the blank line came.)
TEST_F(Win32WinInetTest, SendFailsWhenNoAnswerComesWhileTimersTick) {
    RouterSim sim(Router);
    for (const char* mode : {"closed", "badstatus", "hang"}) {
        SCOPED_TRACE(mode);
        sim.SetMode(mode);
        const Ticker ticker;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Fetch(sim.Address()).sent);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(ShortLimits.TransferMs + 2'000));
        if (std::string(mode) == "hang") {
            EXPECT_GE(took, std::chrono::milliseconds(ShortLimits.TransferMs - 100));
            EXPECT_GE(ticker.Ticks(), 50) << "three seconds of 20 ms ticks";
        }
    }
}

// While a send waits, a send on the same session fails at once instead of reaching into it.
TEST_F(Win32WinInetTest, ASendFromInsideTheWaitOfAnotherFails) {
    RouterSim sim(Router, "slow");
    std::optional<bool> nestedSent;
    TLoopTimer nested([&] {
        const auto [connection, request] = OpenStatusRequest(session_, sim.Address());
        nestedSent = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != 0;
        InternetCloseHandle(request);
        InternetCloseHandle(connection);
    });
    nested.Start(20);
    const FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
    EXPECT_EQ(nestedSent, false);
    EXPECT_EQ(sim.GetStats().requests, 1);
}

// Once the program's end has begun, the wait gives the request up at once, and a later send
// fails without reaching the router.
TEST_F(Win32WinInetTest, TheProgramsEndCutsTheWaitShort) {
    RouterSim sim(Router, "hang");
    TLoopTimer end([] { Application.Terminate(); });
    end.Start(200);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Fetch(sim.Address()).sent);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(Application.Terminated());
    sim.SetMode("connected");
    EXPECT_FALSE(Fetch(sim.Address()).sent);
    EXPECT_EQ(sim.GetStats().requests, 1);
}

TEST_F(Win32WinInetTest, LoginIsAskedOncePerHostAndSentToThatHostOnly) {
    const char* password = std::getenv("ROUTER_SIM_PASSWORD");
    ASSERT_NE(password, nullptr) << "wine-tests.sh starts the routers with a password";
    RouterSim sim(Router, "login", password);
    RouterSim other(OtherRouter);
    answers_ = {TLogin{"admin", "guess"}, TLogin{"admin", password}};

    const FetchResult first = Fetch(sim.Address());
    EXPECT_THAT(first.body, HasSubstr("203.0.113.7"));
    EXPECT_EQ(asked_, (std::vector<std::string>{Router, Router})) << "the wrong one, then again";
    EXPECT_THAT(Fetch(sim.Address()).body, HasSubstr("203.0.113.7"));
    EXPECT_EQ(asked_.size(), 2u) << "the kept login is sent without asking";
    EXPECT_THAT(sim.LastRequest(), HasSubstr("\r\nAuthorization: Basic "));

    ASSERT_TRUE(Fetch(other.Address()).sent);
    EXPECT_THAT(other.LastRequest(), Not(HasSubstr("Authorization")));
    EXPECT_EQ(asked_.size(), 2u);
}

TEST_F(Win32WinInetTest, CancelledLoginReadsTheUnauthorizedPageAndIsNotAskedAgain) {
    RouterSim sim(Router, "login", std::getenv("ROUTER_SIM_PASSWORD"));
    EXPECT_THAT(Fetch(sim.Address()).body, HasSubstr("401 Unauthorized"));
    EXPECT_THAT(Fetch(sim.Address()).body, HasSubstr("401 Unauthorized"));
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(sim.GetStats().requests, 2);

    ForgetCancelledLogins();
    Fetch(sim.Address());
    EXPECT_EQ(asked_.size(), 2u);
}
}  // namespace
