// The libcurl WinINet backend against the simulated router on loopback: what comes back, what
// fails the send, what goes out on the wire, the kept-alive connection, and the login step.
// Every test case runs as a process of its own, in parallel with the others, so each one has a
// loopback address of its own.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/backends/curl/CurlWinInet.h"
#include "platform/controls/ExtCtrls.h"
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

struct FetchResult {
    bool sent = false;
    std::string body;    // what the reads handed out
    bool whole = false;  // the reads ended with a read of nothing, not with a failed one
    DWORD largestRead = 0;
};

// A listening socket that only notes whether anybody connected.
class Listener {
  public:
    Listener(const std::string& address, std::uint16_t port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0)
            throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    }
    ~Listener() { ::close(fd_); }
    bool Contacted() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

  private:
    int fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

class CurlWinInetTest : public ::testing::Test {
  protected:
    explicit CurlWinInetTest(TRequestLimits limits = {})
        : http_(HttpSeam(), MakeCurlWinInet(limits)) {}

    void SetUp() override {
        Application.Initialize();  // the sends wait in the message loop
        session_ = InternetOpenA(Agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr,
                                 INTERNET_FLAG_NO_AUTH);
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        if (session_) InternetCloseHandle(session_);
        if (Application.Terminated()) Application.Shutdown();
    }

    // The fetch the program makes: connect, open the request, send it (again while the login
    // step asks for a retry), then read it out.
    FetchResult Fetch(const std::string& host, const std::string& object = "_SystemInfo.htm") {
        FetchResult result;
        const auto [connection, request] = OpenStatusRequest(session_, host, object);
        EXPECT_NE(connection, nullptr);
        EXPECT_NE(request, nullptr);
        void* data = nullptr;
        do {
            result.sent = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != 0;
        } while (result.sent &&
                 InternetErrorDlg(Owner, request, ERROR_SUCCESS, FLAGS_ERROR_UI_FILTER_FOR_ERRORS,
                                  &data) == ERROR_INTERNET_FORCE_RETRY);
        if (result.sent) {
            char buffer[ReadSize];
            DWORD n = 0;
            while ((result.whole = InternetReadFile(request, buffer, ReadSize, &n)) && n > 0) {
                result.body.append(buffer, n);
                result.largestRead = std::max(result.largestRead, n);
            }
        }
        EXPECT_TRUE(InternetCloseHandle(request));
        EXPECT_TRUE(InternetCloseHandle(connection));
        return result;
    }

    static inline const HWND Owner = reinterpret_cast<HWND>(0x4711);
    HINTERNET session_ = nullptr;
    std::vector<TLogin> answers_;  // what the login prompt answers, in turn; then Cancel
    std::vector<std::pair<HWND, std::string>> asked_;

  private:
    const TOverride<std::unique_ptr<TWinInetApi>> http_;
    const TOverride<TLoginPrompt> login_{
        LoginPromptSeam(), [this](HWND owner, const AnsiString& host) -> std::optional<TLogin> {
            asked_.push_back({owner, host});
            if (answers_.empty()) return std::nullopt;
            TLogin login = answers_.front();
            answers_.erase(answers_.begin());
            return login;
        }};
};

// Limits for the tests about what happens when one runs out, so that they need not wait for the
// program's 15 s.
constexpr TRequestLimits ShortLimits{1'000, 3'000};

class CurlWinInetLimitTest : public CurlWinInetTest {
  protected:
    CurlWinInetLimitTest() : CurlWinInetTest(ShortLimits) {}
};

std::string Row(const std::string& label, const std::string& value) {
    return "<tr><td>" + label + "</td><td>" + value + "</td></tr>";
}

// A router mode, and the address of the router that runs in it.
struct ModeCase {
    const char* mode;
    const char* address;
    friend std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.mode; }
};

std::string ModeName(const ::testing::TestParamInfo<ModeCase>& info) {
    std::string name = info.param.mode;
    std::erase(name, '-');  // test names are letters and digits
    return name;
}

class WholePage : public CurlWinInetTest, public ::testing::WithParamInterface<ModeCase> {};

// Also when the router trickles the page out over two seconds.
TEST_P(WholePage, ReturnsTheStatusPageWhole) {
    RouterSim sim(GetParam().address, GetParam().mode);
    FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_THAT(r.body, StartsWith("<html>"));
    EXPECT_THAT(r.body, HasSubstr(Row("Hardware Version", "1.02")));
    EXPECT_THAT(r.body, HasSubstr(Row("IP Address", "203.0.113.7")));
    EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
    EXPECT_TRUE(r.whole);
    EXPECT_LE(r.largestRead, ReadSize);
    EXPECT_TRUE(asked_.empty()) << "no 401, so nothing is asked";
}

INSTANTIATE_TEST_SUITE_P(CurlWinInet, WholePage,
                         ::testing::Values(ModeCase{"connected", "127.80.1.1"},
                                           ModeCase{"slow", "127.80.1.4"}),
                         ModeName);

// The padding of the big page is numbered lines: a lost, repeated or reordered piece shows.
TEST_F(CurlWinInetTest, ReturnsAMegabytePageWholeInPiecesOfTheReadSize) {
    RouterSim sim("127.80.1.2", "big");
    FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_EQ(r.body.size(), 1'000'000u);
    EXPECT_EQ(r.largestRead, ReadSize);
    EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
    EXPECT_TRUE(r.whole);
    unsigned expected = 0;
    for (std::size_t at = r.body.find("pad "); at != std::string::npos;
         at = r.body.find("pad ", at + 1)) {
        unsigned line = 0;
        ASSERT_EQ(std::sscanf(r.body.c_str() + at, "pad %9u.", &line), 1);
        ASSERT_EQ(line, expected++) << "at byte " << at;
    }
    EXPECT_GT(expected, 60'000u);
}

TEST_F(CurlWinInetTest, ReturnsErrorPagesAndEmptyBodiesUnchanged) {
    RouterSim sim("127.80.1.3", "notfound");
    FetchResult notFound = Fetch(sim.Address());
    ASSERT_TRUE(notFound.sent);
    EXPECT_THAT(notFound.body, HasSubstr("<h1>404 Not Found</h1>"));

    sim.SetMode("empty");
    FetchResult empty = Fetch(sim.Address());
    EXPECT_TRUE(empty.sent);
    EXPECT_EQ(empty.body, "");
}

class SendFailure : public CurlWinInetLimitTest, public ::testing::WithParamInterface<ModeCase> {};

// No status line, or a broken one: the request counts as not sent. A router that never answers
// is given up when the whole request's time runs out.
TEST_P(SendFailure, SendFailsWhenNoResponseArrives) {
    RouterSim sim(GetParam().address, GetParam().mode);
    const auto start = std::chrono::steady_clock::now();
    FetchResult r = Fetch(sim.Address());
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.body, "");
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(ShortLimits.TransferMs + 2'000));
}

INSTANTIATE_TEST_SUITE_P(CurlWinInet, SendFailure,
                         ::testing::Values(ModeCase{"closed", "127.80.2.1"},
                                           ModeCase{"badstatus", "127.80.2.2"},
                                           ModeCase{"hang", "127.80.2.3"},
                                           ModeCase{"cut-in-head", "127.80.2.4"}),
                         ModeName);

// The send waits in the message loop: timers tick, and so would input, painting and the tray,
// while the router trickles its page out. A send from in there on the same session fails at
// once instead of reaching into the transfer that waits.
TEST_F(CurlWinInetTest, TheMessageLoopRunsWhileTheSendWaits) {
    RouterSim sim("127.80.2.4", "slow");
    TTimer timer(nullptr);
    timer.SetInterval(20);
    int ticks = 0;
    std::optional<bool> nestedSent;
    timer.OnTimer = [&](TObject*) {
        if (ticks++ > 0) return;
        const auto [connection, request] = OpenStatusRequest(session_, sim.Address());
        nestedSent = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != 0;
        InternetCloseHandle(request);
        InternetCloseHandle(connection);
    };
    timer.SetEnabled(true);
    FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
    EXPECT_GE(ticks, 20) << "the page takes two seconds";
    EXPECT_EQ(nestedSent, false);
    EXPECT_EQ(sim.GetStats().requests, 1);
}

// Once the program's end has begun, the wait gives the request up at once, long before its
// time-out.
TEST_F(CurlWinInetTest, TheProgramsEndCutsTheWaitShort) {
    RouterSim sim("127.80.2.5", "hang");
    TTimer end(nullptr);
    end.SetInterval(200);
    end.OnTimer = [](TObject*) { Application.Terminate(); };
    end.SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    FetchResult r = Fetch(sim.Address());
    EXPECT_FALSE(r.sent);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(sim.GetStats().requests, 1);
}

// A port or a login written into the host must change neither: such a host is no valid name,
// so the send fails as for a host that cannot be resolved, and nothing reaches any port.
TEST_F(CurlWinInetTest, HostIsNeverTakenApartAsAUrl) {
    RouterSim sim("127.80.3.1");
    Listener port8080(sim.Address(), 8080);
    for (std::string host : {"127.80.3.1:8080", "user@127.80.3.1", "admin:secret@127.80.3.1",
                             "127.80.3.1 ", "http:"}) {
        SCOPED_TRACE(host);
        FetchResult r = Fetch(host);
        EXPECT_FALSE(r.sent);
    }
    EXPECT_FALSE(port8080.Contacted());
    EXPECT_EQ(sim.GetStats().connections, 0);
}

class EarlyEnd : public CurlWinInetLimitTest, public ::testing::WithParamInterface<ModeCase> {};

// Once the head is in, a body that stops (and stays stopped until the time-out), is cut off,
// is reset or lacks its last byte is sent: the reads hand out what came, and the read that
// meets the early end fails.
TEST_P(EarlyEnd, TheReadThatMeetsTheEndFails) {
    RouterSim sim(GetParam().address, GetParam().mode);
    FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_FALSE(r.whole);
    EXPECT_THAT(r.body, StartsWith("<html>"));
    EXPECT_THAT(r.body, HasSubstr(Row("Hardware Version", "1.02")));
    EXPECT_THAT(r.body, Not(HasSubstr("</html>\r\n")));
}

INSTANTIATE_TEST_SUITE_P(CurlWinInet, EarlyEnd,
                         ::testing::Values(ModeCase{"stall", "127.80.4.1"},
                                           ModeCase{"cutoff", "127.80.4.2"},
                                           ModeCase{"reset", "127.80.4.4"},
                                           ModeCase{"cut-last-byte", "127.80.4.5"}),
                         ModeName);

TEST_F(CurlWinInetTest, AHugeBodyEndsAtTheCapWithAFailedRead) {
    RouterSim sim("127.80.4.3", "huge");
    FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(r.body.size(), BodyCap);
    EXPECT_THAT(r.body, StartsWith("<html>"));
}

TEST_F(CurlWinInetTest, SendsAPlainGetForTheObjectWithAgentAndNoCache) {
    RouterSim sim("127.80.5.1");
    const std::pair<std::string, std::string> cases[] = {
        {"_SystemInfo.htm", "GET /_SystemInfo.htm HTTP/1.1\r\n"},
        {"status/_SystemInfo.htm", "GET /status/_SystemInfo.htm HTTP/1.1\r\n"},
        {"/_SystemInfo.htm", "GET //_SystemInfo.htm HTTP/1.1\r\n"},
        {"", "GET / HTTP/1.1\r\n"},
        {"a b/x.htm?q=1", "GET /a%20b/x.htm?q=1 HTTP/1.1\r\n"},
    };
    for (const auto& [object, requestLine] : cases) {
        SCOPED_TRACE(object);
        ASSERT_TRUE(Fetch(sim.Address(), object).sent);
        const std::string head = sim.LastRequest();
        EXPECT_THAT(head, StartsWith(requestLine));
        EXPECT_THAT(head, HasSubstr("\r\nHost: 127.80.5.1\r\n"));
        EXPECT_THAT(head, HasSubstr("\r\nUser-Agent: " + Agent + "\r\n"));
        EXPECT_THAT(head, HasSubstr("\r\nCache-Control: no-cache\r\n"));
        EXPECT_THAT(head, HasSubstr("\r\nPragma: no-cache\r\n"));
        EXPECT_THAT(head, Not(HasSubstr("Authorization")));
    }
}

TEST_F(CurlWinInetTest, KeepsOneConnectionAcrossFetches) {
    RouterSim sim("127.80.5.2");
    for (int i = 0; i < 20; ++i) {
        FetchResult r = Fetch(sim.Address());
        ASSERT_TRUE(r.sent);
        ASSERT_THAT(r.body, HasSubstr("System Up Time"));
    }
    const RouterSim::Stats stats = sim.GetStats();
    EXPECT_EQ(stats.connections, 1);
    EXPECT_EQ(stats.requests, 20);
}

// A router that went away and came back: the kept connection is dead, the next fetch opens a
// new one instead of failing.
TEST_F(CurlWinInetTest, ReconnectsAfterTheRouterDroppedTheConnection) {
    RouterSim sim("127.80.5.3");
    ASSERT_TRUE(Fetch(sim.Address()).sent);
    sim.SetMode("closed");
    EXPECT_FALSE(Fetch(sim.Address()).sent);
    sim.SetMode("connected");
    EXPECT_TRUE(Fetch(sim.Address()).sent);
    EXPECT_EQ(sim.GetStats().connections, 2);
}

const TLogin RightLogin{"admin", "router-pw-7a1"};
const TLogin WrongLogin{"admin", "guess"};

TEST_F(CurlWinInetTest, LoginIsAskedForOnceAndKeptForTheHost) {
    RouterSim sim("127.80.6.1", "login", RightLogin.Password);
    answers_ = {RightLogin};

    FetchResult first = Fetch(sim.Address());
    ASSERT_TRUE(first.sent);
    EXPECT_THAT(first.body, HasSubstr(Row("IP Address", "203.0.113.7")));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].first, Owner);
    EXPECT_EQ(asked_[0].second, sim.Address());

    FetchResult second = Fetch(sim.Address());
    EXPECT_THAT(second.body, HasSubstr(Row("IP Address", "203.0.113.7")));
    EXPECT_EQ(asked_.size(), 1u) << "the kept login is sent without asking";
    EXPECT_THAT(sim.LastRequest(), HasSubstr("\r\nAuthorization: Basic "));
    EXPECT_EQ(sim.GetStats().requests, 3);  // 401, the retry, the second fetch
}

TEST_F(CurlWinInetTest, RejectedLoginIsAskedForAgain) {
    RouterSim sim("127.80.6.2", "login", RightLogin.Password);
    answers_ = {WrongLogin, RightLogin};
    FetchResult r = Fetch(sim.Address());
    EXPECT_THAT(r.body, HasSubstr(Row("IP Address", "203.0.113.7")));
    EXPECT_EQ(asked_.size(), 2u);
}

TEST_F(CurlWinInetTest, CancelledLoginReadsTheUnauthorizedPageAndIsNotAskedAgain) {
    RouterSim sim("127.80.6.3", "login", RightLogin.Password);
    FetchResult r = Fetch(sim.Address());
    ASSERT_TRUE(r.sent);
    EXPECT_THAT(r.body, HasSubstr("401 Unauthorized"));
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(sim.GetStats().requests, 1);

    // The next poll reads the 401 page again without a question.
    answers_ = {RightLogin};
    EXPECT_THAT(Fetch(sim.Address()).body, HasSubstr("401 Unauthorized"));
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(sim.GetStats().requests, 2);
}

TEST_F(CurlWinInetTest, LoginIsNeverSentToAnotherHost) {
    RouterSim router("127.80.6.4", "login", RightLogin.Password);
    RouterSim other("127.80.6.5");
    answers_ = {RightLogin};
    ASSERT_THAT(Fetch(router.Address()).body, HasSubstr("203.0.113.7"));
    ASSERT_TRUE(Fetch(other.Address()).sent);
    EXPECT_THAT(other.LastRequest(), Not(HasSubstr("Authorization")));
    EXPECT_THAT(other.LastRequest(), Not(HasSubstr(RightLogin.Password)));
}

bool FileHolds(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    return content.find(text) != std::string::npos;
}

// Files this process may have written since `since`: in the working folder (and below), in
// the temporary folder and in the home folder.
std::vector<std::filesystem::path> FilesWrittenSince(std::filesystem::file_time_type since) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    auto note = [&](const fs::directory_entry& e) {
        std::error_code ec;
        if (e.is_regular_file(ec) && e.last_write_time(ec) >= since && e.file_size(ec) < 64 << 20)
            files.push_back(e.path());
    };
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(
             fs::current_path(), fs::directory_options::skip_permission_denied, ec))
        note(e);
    for (const char* dir :
         std::initializer_list<const char*>{std::getenv("TMPDIR"), std::getenv("HOME"), "/tmp"})
        if (dir)
            for (const auto& e : fs::directory_iterator(dir, ec)) note(e);
    return files;
}

TEST_F(CurlWinInetTest, PasswordIsNeitherPrintedNorWritten) {
    const std::string password = "pw-" + std::to_string(::getpid()) + "-never-shown";
    const auto start = std::filesystem::file_time_type::clock::now();
    RouterSim sim("127.80.6.6", "login", password);
    answers_ = {TLogin{"admin", password}};

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    FetchResult first = Fetch(sim.Address());
    FetchResult second = Fetch(sim.Address());
    InternetCloseHandle(session_);
    session_ = nullptr;
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    ASSERT_THAT(second.body, HasSubstr("203.0.113.7"));
    EXPECT_THAT(out, Not(HasSubstr(password)));
    EXPECT_THAT(err, Not(HasSubstr(password)));
    for (const auto& file : FilesWrittenSince(start))
        EXPECT_FALSE(FileHolds(file, password)) << file;
}
}  // namespace
