// The listening side of the rendezvous on Linux: it answers a start that asks, bounds what it
// reads, drops a start that sends nothing, and leaves unanswered one that gave up waiting.
#include "platform/services/Rendezvous.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/controls/Forms.h"
#include "tests/support/ScopedVariable.h"

namespace {
// Handles messages every 5 ms until done holds or the limit runs out, then checks done once more,
// so a condition met during the last pump still counts.
bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        Application.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// A start's end of a connection, made by hand.
class TPeer {
  public:
    explicit TPeer(const std::filesystem::path& path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // Copies at most one byte less than sun_path holds, so the zero-initialised last byte
        // always ends the name, even for a long path.
        path.string().copy(where.sun_path, sizeof where.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    }
    ~TPeer() { Close(); }
    TPeer(const TPeer&) = delete;
    TPeer& operator=(const TPeer&) = delete;

    bool Connected() const { return connected_; }
    // MSG_NOSIGNAL makes a send to a listener that already hung up fail with an error instead of
    // raising SIGPIPE; a short send fails the test.
    void Send(const std::string& bytes) {
        EXPECT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    void Close() {
        // Setting fd_ to -1 lets the destructor call Close after an explicit Close without closing
        // the descriptor twice.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // What came since: the answer, "" while nothing came, "end" once the listener hung up.
    std::string Received() {
        char c = 0;
        // Reads one byte: 1 means an answer byte, 0 means the listener closed, and -1 (nothing
        // pending on the non-blocking socket) becomes "".
        const ssize_t n = ::recv(fd_, &c, 1, 0);
        return n == 1 ? std::string(1, c) : n == 0 ? "end" : "";
    }

  private:
    int fd_;
    bool connected_ = false;
};

class RendezvousTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application.Initialize();
        // The process id in the name keeps parallel runs apart; leftovers from an earlier run with
        // the same id are removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("zelmar-rendezvous-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "runtime");
        // Owner-only permissions, as the XDG base directory rules ask of a runtime directory.
        std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    }
    void TearDown() override {
        Application.Shutdown();
        std::filesystem::remove_all(folder);
    }

    // The socket the running program listens on.
    std::filesystem::path Socket() const {
        for (const auto& entry :
             std::filesystem::directory_iterator(folder / "runtime/zelmar-status")) {
            // Takes the entry whose name ends in "." plus this process's id; an empty path means
            // the listener made no socket.
            if (entry.path().filename().string().ends_with("." + std::to_string(::getpid()))) {
                return entry.path();
            }
        }
        return {};
    }

    std::filesystem::path folder;
};

TEST_F(RendezvousTest, BoundsWhatItReadsAndDropsAStartThatSendsNothing) {
    const TScopedVariable runtime("XDG_RUNTIME_DIR", (folder / "runtime").c_str());
    std::vector<AnsiString> asked;
    TRendezvous running((folder / "logfile.txt").string(), "127.0.0.180");
    ASSERT_FALSE(running.Ended());
    running.Serve([&](const AnsiString& address) {
        asked.push_back(address);
        return true;
    });
    ASSERT_FALSE(Socket().empty());

    // Four connections at once: one silent, one that floods without a terminating zero, one that
    // asks and hangs up, and one that asks and waits.
    TPeer silent(Socket()), flood(Socket()), gaveUp(Socket()), asking(Socket());
    ASSERT_TRUE(silent.Connected() && flood.Connected() && gaveUp.Connected() &&
                asking.Connected());
    // 8 KiB with no zero byte, which the listener must stop reading and close.
    flood.Send(std::string(8 * 1024, 'x'));
    gaveUp.Send(std::string("127.0.0.180") + '\0');
    gaveUp.Close();
    asking.Send(std::string("127.0.0.180") + '\0');

    std::string answer;
    EXPECT_TRUE(PumpUntil(
        [&] {
            if (answer.empty()) answer = asking.Received();
            return !answer.empty();
        },
        std::chrono::seconds(5)));
    // The handler returned true, which reaches the asker as the single byte "1".
    EXPECT_EQ(answer, "1");
    EXPECT_EQ(asked, std::vector<AnsiString>{"127.0.0.180"}) << "the start that gave up was asked";
    EXPECT_TRUE(PumpUntil([&] { return flood.Received() == "end"; }, std::chrono::seconds(5)))
        << "a question without end was read on";
    // The longer limit gives the listener time to drop a connection that never sends anything.
    EXPECT_TRUE(PumpUntil([&] { return silent.Received() == "end"; }, std::chrono::seconds(10)))
        << "a start that sends nothing was kept";
}
}  // namespace
