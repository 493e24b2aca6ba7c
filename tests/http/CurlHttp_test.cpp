// What only the libcurl WinINet backend shows, against the simulated router on loopback; the
// behaviour every backend shares is WinInetContract.h's. Every test case runs as a process of
// its own, in parallel with the others, so each one has a loopback address of its own.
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
#include <vector>

#include "platform/backends/curl/CurlHttp.h"
#include "platform/controls/Forms.h"
#include "platform/winapi/LoginPrompt.h"
#include "platform/winapi/WinInet.h"
#include "platform/winapi/WinInetHandles.h"
#include "tests/http/StatusFetch.h"
#include "tests/support/RouterSim.h"

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {
const std::string Agent = "Zelmar-ConnectTest 1.0";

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

class CurlHttpTest : public ::testing::Test {
  protected:
    explicit CurlHttpTest(TRequestLimits limits = {})
        : http_(HttpSeam(), MakeWinInet(MakeCurlHttp(limits))) {}

    void SetUp() override {
        Application.Initialize();  // the sends wait in the message loop
        session_ = InternetOpenA(Agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr,
                                 INTERNET_FLAG_NO_AUTH);
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        if (session_) InternetCloseHandle(session_);
    }

    FetchResult Fetch(const std::string& host, const std::string& object = "_SystemInfo.htm") {
        return FetchStatusPage(session_, host, nullptr, object);
    }

    HINTERNET session_ = nullptr;
    TLoginAnswers login_;

  private:
    const TOverride<std::unique_ptr<TWinInetApi>> http_;
};

// Limits for a test about what happens when one runs out, so that it need not wait for the
// program's 15 s.
constexpr TRequestLimits ShortLimits{1'000, 3'000};

class CurlHttpLimitTest : public CurlHttpTest {
  protected:
    CurlHttpLimitTest() : CurlHttpTest(ShortLimits) {}
};

// The padding of the big page is numbered lines: a lost, repeated or reordered piece shows.
TEST_F(CurlHttpTest, ReturnsAMegabytePageWholeInPiecesOfTheReadSize) {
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

TEST_F(CurlHttpTest, ReturnsErrorPagesAndEmptyBodiesUnchanged) {
    RouterSim sim("127.80.1.3", "notfound");
    FetchResult notFound = Fetch(sim.Address());
    ASSERT_TRUE(notFound.sent);
    EXPECT_THAT(notFound.body, HasSubstr("<h1>404 Not Found</h1>"));

    sim.SetMode("empty");
    FetchResult empty = Fetch(sim.Address());
    EXPECT_TRUE(empty.sent);
    EXPECT_EQ(empty.body, "");
}

// A head that the connection's end cuts short is no answer to libcurl, as no head at all
// (WinInetContract.h). WinINet takes it for a whole head with no body: it does not say whether
// the blank line came.
TEST_F(CurlHttpLimitTest, AHeadCutShortIsNoAnswer) {
    RouterSim sim("127.80.2.4", "cut-in-head");
    const auto start = std::chrono::steady_clock::now();
    FetchResult r = Fetch(sim.Address());
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.body, "");
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(ShortLimits.TransferMs + 2'000));
}

// A port in the host is not taken out of it (WinInetContract.h): nothing even tries that port.
TEST_F(CurlHttpTest, APortInTheHostReachesNothing) {
    RouterSim sim("127.80.3.1");
    Listener port8080(sim.Address(), 8080);
    EXPECT_FALSE(Fetch(sim.Address() + ":8080").sent);
    EXPECT_FALSE(port8080.Contacted());
    EXPECT_EQ(sim.GetStats().connections, 0);
}

TEST_F(CurlHttpTest, SendsTheObjectNameAsThePath) {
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

// A router that went away and came back: the kept connection is dead, the next fetch opens a
// new one instead of failing.
TEST_F(CurlHttpTest, ReconnectsAfterTheRouterDroppedTheConnection) {
    RouterSim sim("127.80.5.3");
    ASSERT_TRUE(Fetch(sim.Address()).sent);
    sim.SetMode("closed");
    EXPECT_FALSE(Fetch(sim.Address()).sent);
    sim.SetMode("connected");
    EXPECT_TRUE(Fetch(sim.Address()).sent);
    EXPECT_EQ(sim.GetStats().connections, 2);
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

TEST_F(CurlHttpTest, PasswordIsNeitherPrintedNorWritten) {
    const std::string password = "pw-" + std::to_string(::getpid()) + "-never-shown";
    const auto start = std::filesystem::file_time_type::clock::now();
    RouterSim sim("127.80.6.6", "login", password);
    login_.answers = {TLogin{"admin", password}};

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
