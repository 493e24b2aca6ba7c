// What the units rely on from WinINet, as cases for every backend: each system's test file makes
// its backends and instantiates the cases for them (INSTANTIATE_TEST_SUITE_P of WinInetContract,
// and of WinInetWireContract for those of OnTheWire). A fake stays honest only as long as it
// passes the same cases as the real thing; the cases that look at what went over the wire (the
// request's head, the connections, the login step, the waits in the message loop) apply to the
// backends that talk HTTP to router-sim.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/Http.h"
#include "platform/backend/MessageLoop.h"
#include "platform/controls/Forms.h"
#include "platform/core/Seam.h"
#include "platform/winapi/LoginPrompt.h"
#include "platform/winapi/WinInet.h"
#include "platform/winapi/WinInetHandles.h"
#include "tests/http/StatusFetch.h"
#include "tests/support/RouterSim.h"

// A router behind an installed backend.
class TRouter {
  public:
    virtual ~TRouter() = default;
    virtual std::string Host() const = 0;
    // Switches to one of router-sim's modes (tools/router-sim/Router.cpp).
    virtual void SetMode(const std::string& mode) = 0;
};

struct BackendCase {
    const char* name;
    // The backend, installed with the given limits for the life of the router, and the router,
    // in the given mode, on the address of the given number.
    std::function<std::unique_ptr<TRouter>(int number, const std::string& mode,
                                           TRequestLimits limits)>
        make;
    // The loopback address of a router number (RouterNumber).
    std::function<std::string(int number)> address;
    // The backend talks HTTP to router-sim, which sees what comes over the wire: the cases of
    // WinInetWireContract apply to it.
    bool onTheWire = false;
    friend std::ostream& operator<<(std::ostream& os, const BackendCase& c) { return os << c.name; }
};

inline std::string BackendName(const ::testing::TestParamInfo<BackendCase>& info) {
    return info.param.name;
}

inline std::vector<BackendCase> OnTheWire(std::vector<BackendCase> backends) {
    std::erase_if(backends, [](const BackendCase& c) { return !c.onTheWire; });
    return backends;
}

// The routers of the cases, one each (and a second host for the login's). On Linux every case
// runs as a process of its own, side by side with the others, and starts routers of its own; on
// Windows the cases run one after another on routers that run already, and the backend maps
// the numbers to those.
enum RouterNumber {
    PiecesRouter = 1,
    WholePageRouter,
    EarlyEndRouter,
    NoAnswerRouter,
    HandlesRouter,
    PlainGetRouter,
    KeptAliveRouter,  // its connection count must see no connection kept from another case
    HostAsUrlRouter,
    ProgramEndRouter,
    LoginRouter,  // keeps the login given to it
    OtherHostRouter,
    CancelledLoginRouter,
    RedirectRouter,
    CapRouter,
    TickingRouter,
    NestedSendRouter,
};

// The login password of the routers: on Windows wine-tests.sh starts them with the one in
// ROUTER_SIM_PASSWORD; elsewhere RouterSim starts them with it.
inline std::string RouterPassword() {
    const char* password = std::getenv("ROUTER_SIM_PASSWORD");
    return password ? password : "router-pw-7a1";
}

// router-sim behind a backend that talks HTTP to it.
class SimulatedRouter : public TRouter {
  public:
    SimulatedRouter(std::unique_ptr<TWinInetApi> backend, const std::string& address,
                    const std::string& mode)
        : http_(HttpSeam(), std::move(backend)), sim_(address, mode, RouterPassword()) {}
    std::string Host() const override { return sim_.Address(); }
    void SetMode(const std::string& mode) override { sim_.SetMode(mode); }
    RouterSim& Sim() { return sim_; }

  private:
    const TOverride<std::unique_ptr<TWinInetApi>> http_;
    RouterSim sim_;
};

// A backend that talks HTTP, its client made with the given limits, to routers on the given
// addresses.
inline BackendCase WireBackend(const char* name,
                               std::function<std::unique_ptr<THttpClient>(TRequestLimits)> client,
                               std::function<std::string(int number)> address) {
    auto make = [client, address](int number, const std::string& mode,
                                  TRequestLimits limits) -> std::unique_ptr<TRouter> {
        return std::make_unique<SimulatedRouter>(MakeWinInet(client(limits)), address(number),
                                                 mode);
    };
    return BackendCase{name, make, address, true};
}

class WinInetContract : public ::testing::TestWithParam<BackendCase> {
  protected:
    static constexpr DWORD SmallRead = 100;  // far less than a status page
    static constexpr std::size_t BodyCap = 4 * 1024 * 1024;
    // Limits short enough that a case about running out need not wait for the program's 15 s.
    static constexpr TRequestLimits ShortLimits{1'000, 3'000};
    static inline const std::string Agent = "Zelmar-ConnectTest 1.0";
    static inline const HWND Owner = reinterpret_cast<HWND>(0x4711);

    void Start(int number, const std::string& mode = "connected",
               TRequestLimits limits = ShortLimits) {
        router_ = GetParam().make(number, mode, limits);
        session_ = InternetOpenA(Agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr,
                                 INTERNET_FLAG_NO_AUTH);
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        if (session_) InternetCloseHandle(session_);
        router_.reset();
        if (Application.Terminated()) Application.Shutdown();
    }

    TStatusRequest Open() {
        const TStatusRequest opened = OpenStatusRequest(session_, router_->Host());
        EXPECT_NE(opened.connection, nullptr);
        EXPECT_NE(opened.request, nullptr);
        return opened;
    }
    FetchResult Fetch(const std::string& host) { return FetchStatusPage(session_, host, Owner); }
    FetchResult Fetch() { return Fetch(router_->Host()); }

    // Sends the request and reads it out in pieces of `size`; the pieces as they came.
    std::vector<std::string> Read(HINTERNET request, DWORD size) {
        std::vector<std::string> pieces;
        EXPECT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
        void* data = nullptr;
        EXPECT_EQ(InternetErrorDlg(nullptr, request, ERROR_SUCCESS,
                                   FLAGS_ERROR_UI_FILTER_FOR_ERRORS, &data),
                  static_cast<DWORD>(ERROR_SUCCESS));
        std::string buffer(size, '\0');
        DWORD n = 0;
        bool succeeded = false;
        while ((succeeded = InternetReadFile(request, buffer.data(), size, &n)) && n > 0)
            pieces.emplace_back(buffer, 0, n);
        EXPECT_TRUE(succeeded) << "the page ends with a read of nothing";
        return pieces;
    }

    static std::string Row(const std::string& label, const std::string& value) {
        return "<tr><td>" + label + "</td><td>" + value + "</td></tr>";
    }

    std::unique_ptr<TRouter> router_;
    HINTERNET session_ = nullptr;
    TLoginAnswers login_;
};

// The cases for the backends that talk HTTP to router-sim.
class WinInetWireContract : public WinInetContract {
  protected:
    RouterSim& Sim() { return dynamic_cast<SimulatedRouter&>(*router_).Sim(); }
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

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST_P(WinInetContract, ReadsComeInPiecesOfAtMostTheAskedSizeAndEndWithNothingLeft) {
    Start(PiecesRouter);
    auto [connection, request] = Open();
    const std::vector<std::string> pieces = Read(request, SmallRead);
    ASSERT_GT(pieces.size(), 1u);
    std::string body;
    for (const std::string& piece : pieces) {
        EXPECT_LE(piece.size(), SmallRead);
        body += piece;
    }
    char byte = 0;
    DWORD n = 99;
    EXPECT_TRUE(InternetReadFile(request, &byte, 1, &n)) << "a read after the end succeeds";
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(InternetCloseHandle(request));

    // The same page read in one go on a second request. The router's up time may tick between
    // the two: it is the same length, and the rest of the page is the same.
    HINTERNET second = Open().request;
    const std::vector<std::string> whole = Read(second, 1 << 20);
    ASSERT_EQ(whole.size(), 1u);
    const auto withoutUpTime = [](std::string page) {
        const std::size_t row = page.find("System Up Time");
        if (row != std::string::npos) page.erase(row, page.find("</tr>", row) - row);
        return page;
    };
    EXPECT_EQ(whole.front().size(), body.size());
    EXPECT_EQ(withoutUpTime(whole.front()), withoutUpTime(body));
    EXPECT_TRUE(InternetCloseHandle(second));
    EXPECT_TRUE(InternetCloseHandle(connection));
}

// Also when the router trickles the page out over two seconds (within the program's limits).
TEST_P(WinInetContract, ReturnsTheStatusPageWhole) {
    Start(WholePageRouter, "connected", TRequestLimits{});
    for (const char* mode : {"connected", "slow"}) {
        SCOPED_TRACE(mode);
        router_->SetMode(mode);
        const FetchResult r = Fetch();
        ASSERT_TRUE(r.sent);
        EXPECT_THAT(r.body, StartsWith("<html>"));
        EXPECT_THAT(r.body, HasSubstr(Row("Hardware Version", "1.02")));
        EXPECT_THAT(r.body, HasSubstr(Row("IP Address", "203.0.113.7")));
        EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
        EXPECT_TRUE(r.whole);
        EXPECT_LE(r.largestRead, ReadSize);
    }
    EXPECT_TRUE(login_.asked.empty()) << "no 401, so nothing is asked";
}

// Once the head is in, a body that stops (and stays stopped until the time-out), is cut off,
// is reset or lacks its last byte is sent: the reads hand out what came, and the read that
// meets the early end fails.
TEST_P(WinInetContract, TheReadThatMeetsAnEarlyEndFails) {
    Start(EarlyEndRouter);
    for (const char* mode : {"stall", "cutoff", "reset", "cut-last-byte"}) {
        SCOPED_TRACE(mode);
        router_->SetMode(mode);
        const FetchResult r = Fetch();
        ASSERT_TRUE(r.sent);
        EXPECT_FALSE(r.whole);
        EXPECT_THAT(r.body, StartsWith("<html>"));
        EXPECT_THAT(r.body, HasSubstr(Row("Hardware Version", "1.02")));
        EXPECT_THAT(r.body, Not(HasSubstr("</html>\r\n")));
    }
}

// No status line, or a broken one, is no answer; a router that never answers is given up when
// the request's time runs out. Both handles still close (FetchStatusPage).
TEST_P(WinInetContract, SendFailsWhenNoAnswerComes) {
    Start(NoAnswerRouter);
    for (const char* mode : {"closed", "badstatus", "hang"}) {
        SCOPED_TRACE(mode);
        router_->SetMode(mode);
        const auto start = Clock::now();
        const FetchResult r = Fetch();
        EXPECT_FALSE(r.sent);
        EXPECT_EQ(r.body, "");
        EXPECT_LT(Clock::now() - start, milliseconds(ShortLimits.TransferMs + 2'000));
    }
}

TEST_P(WinInetContract, AHandleClosesOnce) {
    Start(HandlesRouter);
    auto [connection, request] = Open();
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_FALSE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
    EXPECT_FALSE(InternetCloseHandle(connection));
    EXPECT_TRUE(InternetCloseHandle(session_));
    EXPECT_FALSE(InternetCloseHandle(session_));
    session_ = nullptr;
}

TEST_P(WinInetWireContract, SendsAPlainGetWithTheAgentAndNoCacheOrCookies) {
    Start(PlainGetRouter);
    ASSERT_TRUE(Fetch().sent);
    const std::string head = Sim().LastRequest();
    EXPECT_THAT(head, StartsWith("GET /_SystemInfo.htm HTTP/1.1\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nHost: " + router_->Host() + "\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nUser-Agent: " + Agent + "\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nCache-Control: no-cache\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nPragma: no-cache\r\n"));
    EXPECT_THAT(head, Not(HasSubstr("Cookie")));
    EXPECT_THAT(head, Not(HasSubstr("Authorization")));
}

TEST_P(WinInetWireContract, ARedirectIsReadAsItCameAndNotFollowed) {
    Start(RedirectRouter, "redirect");
    const FetchResult r = Fetch();
    ASSERT_TRUE(r.sent);
    EXPECT_EQ(r.body, "moved\n");
    EXPECT_EQ(Sim().GetStats().requests, 1);
}

TEST_P(WinInetWireContract, KeepsOneConnectionAcrossFetches) {
    Start(KeptAliveRouter);
    for (int i = 0; i < 20; ++i) {
        const FetchResult r = Fetch();
        ASSERT_TRUE(r.sent);
        ASSERT_THAT(r.body, HasSubstr("System Up Time"));
    }
    const RouterSim::Stats stats = Sim().GetStats();
    EXPECT_EQ(stats.connections, 1);
    EXPECT_EQ(stats.requests, 20);
}

// A port, a login or a path written into the host changes none of them: such a host is no
// valid name, so the send fails as for a host that cannot be resolved, and nothing reaches the
// router. (Its control port listens on 8081: a request taken there would be answered.)
TEST_P(WinInetWireContract, HostIsNeverTakenApartAsAUrl) {
    Start(HostAsUrlRouter);
    const std::string router = router_->Host();
    for (const std::string& host :
         {router + ":8081", "user@" + router, "admin:secret@" + router, router + " ", router + "/x",
          std::string("http:"), std::string()}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(Fetch(host).sent);
    }
    const RouterSim::Stats stats = Sim().GetStats();
    EXPECT_EQ(stats.connections, 0);
    EXPECT_EQ(stats.requests, 0);
}

TEST_P(WinInetWireContract, AHugeBodyEndsAtTheCapWithAFailedRead) {
    Start(CapRouter, "huge");
    const FetchResult r = Fetch();
    ASSERT_TRUE(r.sent);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(r.body.size(), BodyCap);
    EXPECT_THAT(r.body, StartsWith("<html>"));
    EXPECT_THAT(r.body, Not(HasSubstr("</html>\r\n")));
}

// The send waits in the message loop: timers tick, and so would input, painting and the tray,
// until the request's time runs out.
TEST_P(WinInetWireContract, TimersTickWhileTheSendWaits) {
    Start(TickingRouter, "hang");
    const Ticker ticker;
    const auto start = Clock::now();
    EXPECT_FALSE(Fetch().sent);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, milliseconds(ShortLimits.TransferMs - 100));
    EXPECT_LT(took, milliseconds(ShortLimits.TransferMs + 2'000));
    EXPECT_GE(ticker.Ticks(), 50) << "three seconds of 20 ms ticks";
}

// While a send waits, a send from in there on the same session fails at once instead of
// reaching into the transfer that waits.
TEST_P(WinInetWireContract, ASendFromInsideTheWaitOfAnotherFails) {
    Start(NestedSendRouter, "slow", TRequestLimits{});
    const Ticker ticker;
    std::optional<bool> nestedSent;
    TLoopTimer nested([&] {
        const auto [connection, request] = Open();
        nestedSent = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != 0;
        InternetCloseHandle(request);
        InternetCloseHandle(connection);
    });
    nested.Start(20);
    const FetchResult r = Fetch();
    ASSERT_TRUE(r.sent);
    EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
    EXPECT_GE(ticker.Ticks(), 20) << "the page takes two seconds";
    EXPECT_EQ(nestedSent, false);
    EXPECT_EQ(Sim().GetStats().requests, 1);
}

// Once the program's end has begun, the wait gives the request up at once, long before its
// time-out, and a later send fails without reaching the router.
TEST_P(WinInetWireContract, TheProgramsEndCutsTheWaitShort) {
    Start(ProgramEndRouter, "hang");
    TLoopTimer end([] { Application.Terminate(); });
    end.Start(200);
    const auto start = Clock::now();
    EXPECT_FALSE(Fetch().sent);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(Application.Terminated());
    router_->SetMode("connected");
    EXPECT_FALSE(Fetch().sent);
    EXPECT_EQ(Sim().GetStats().requests, 1);
}

// Asked for with the owner the caller gave, again when the router rejects the answer, then kept
// for the host and sent without asking; never sent to another host.
TEST_P(WinInetWireContract, LoginIsAskedOncePerHostAndSentToThatHostOnly) {
    Start(LoginRouter, "login");
    RouterSim other(GetParam().address(OtherHostRouter));
    const std::string host = router_->Host();
    const std::string password = RouterPassword();
    login_.answers = {TLogin{"admin", "guess"}, TLogin{"admin", password}};

    const FetchResult first = Fetch();
    ASSERT_TRUE(first.sent);
    EXPECT_THAT(first.body, HasSubstr(Row("IP Address", "203.0.113.7")));
    using Asked = std::vector<std::pair<HWND, std::string>>;
    EXPECT_EQ(login_.asked, (Asked{{Owner, host}, {Owner, host}})) << "the wrong one, then again";

    EXPECT_THAT(Fetch().body, HasSubstr(Row("IP Address", "203.0.113.7")));
    EXPECT_EQ(login_.asked.size(), 2u) << "the kept login is sent without asking";
    EXPECT_THAT(Sim().LastRequest(), HasSubstr("\r\nAuthorization: Basic "));
    EXPECT_EQ(Sim().GetStats().requests, 4);  // 401, 401 for the wrong one, the retry, the second

    ASSERT_TRUE(Fetch(other.Address()).sent);
    EXPECT_THAT(other.LastRequest(), Not(HasSubstr("Authorization")));
    EXPECT_THAT(other.LastRequest(), Not(HasSubstr(password)));
    EXPECT_EQ(login_.asked.size(), 2u);
}

TEST_P(WinInetWireContract, CancelledLoginReadsTheUnauthorizedPageAndIsNotAskedAgain) {
    Start(CancelledLoginRouter, "login");
    const FetchResult r = Fetch();
    ASSERT_TRUE(r.sent);
    EXPECT_THAT(r.body, HasSubstr("401 Unauthorized"));
    EXPECT_EQ(login_.asked.size(), 1u);
    EXPECT_EQ(Sim().GetStats().requests, 1);

    // The next poll reads the 401 page again without a question, whatever the prompt would say.
    login_.answers = {TLogin{"admin", RouterPassword()}};
    EXPECT_THAT(Fetch().body, HasSubstr("401 Unauthorized"));
    EXPECT_EQ(login_.asked.size(), 1u);
    EXPECT_EQ(Sim().GetStats().requests, 2);

    // Until the cancelled logins are forgotten.
    ForgetCancelledLogins();
    EXPECT_THAT(Fetch().body, HasSubstr(Row("IP Address", "203.0.113.7")));
    EXPECT_EQ(login_.asked.size(), 2u);
}
