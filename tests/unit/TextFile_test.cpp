// Appending a line to a text file the way the connection log does: append, else create, write
// the line, close; for each situation the log can meet on disk.
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/SysUtils.h"

namespace fs = std::filesystem;

namespace {
AnsiString Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const AnsiString& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

enum class Outcome { Written, Dropped, Raised };

// What the connection log does with one line.
Outcome AppendLine(const fs::path& path, const AnsiString& line, int& error) {
    TTextFile file;
    AssignFile(file, path.string());
    if (Append(file) != 0 && Rewrite(file) != 0) return Outcome::Dropped;
    try {
        WriteLn(file, line);
        CloseFile(file);
    } catch (const EInOutError& e) {
        error = e.ErrorCode;
        return Outcome::Raised;
    }
    return Outcome::Written;
}

// Bytes of every kind, a NUL among them, and no line end: kept exactly as they were.
const AnsiString earlier =
    std::string("IP: 127.0.0.138 earlier line\r\n\xE9\x00\xFF no line end", 45);
const AnsiString line = "IP: 127.0.0.138 14/03/2002 08:15:02 - 15/03/2002 09:20:47 = 1d 01:05:45";

struct Situation {
    const char* name;
    std::function<void(const fs::path& log)> prepare;
    Outcome outcome;
    int error;  // the EInOutError's code when raised
    std::function<void(const fs::path& log)> check;
};

void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.name;
}

class TextFileTest : public testing::TestWithParam<Situation> {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("textfile-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_P(TextFileTest, AppendsTheLineOrFailsSafely) {
    const fs::path log = folder_ / "logfile.txt";
    GetParam().prepare(log);
    const std::size_t descriptors = OpenDescriptors();
    int error = 0;
    EXPECT_EQ(AppendLine(log, line, error), GetParam().outcome);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor was left open";
    GetParam().check(log);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, TextFileTest,
    testing::Values(
        Situation{"NoFileYet", [](const fs::path&) {}, Outcome::Written, 0,
                  [](const fs::path& log) { EXPECT_EQ(Contents(log), line + "\r\n"); }},
        Situation{"ExistingLog", [](const fs::path& log) { Put(log, earlier); }, Outcome::Written,
                  0,
                  [](const fs::path& log) { EXPECT_EQ(Contents(log), earlier + line + "\r\n"); }},
        Situation{"PathIsAFolder", [](const fs::path& log) { fs::create_directory(log); },
                  Outcome::Dropped, 0,
                  [](const fs::path& log) {
                      EXPECT_TRUE(fs::is_directory(log));
                      EXPECT_TRUE(fs::is_empty(log));
                  }},
        Situation{
            "DanglingLink",
            [](const fs::path& log) { fs::create_symlink(log.parent_path() / "gone", log); },
            Outcome::Dropped, 0,
            [](const fs::path& log) { EXPECT_FALSE(fs::exists(log.parent_path() / "gone")); }},
        Situation{"DiskFull", [](const fs::path& log) { fs::create_symlink("/dev/full", log); },
                  Outcome::Raised, ENOSPC, [](const fs::path&) {}}),
    [](const auto& info) { return info.param.name; });

class TextFileOps : public testing::Test {
  protected:
    void SetUp() override {
        log_ = fs::temp_directory_path() / ("textfile-" + std::to_string(::getpid()) + ".txt");
        fs::remove(log_);
    }
    void TearDown() override { fs::remove(log_); }
    fs::path log_;
};

// Whatever made an append fail, creating the file afterwards must not empty an existing log.
TEST_F(TextFileOps, RewriteNeverEmptiesAnExistingFile) {
    Put(log_, earlier);
    TTextFile file;
    AssignFile(file, log_.string());
    EXPECT_EQ(Rewrite(file), EEXIST);
    EXPECT_EQ(Contents(log_), earlier);
}

// A disk that fills up in the middle of a line: a child process may grow the file by only a few
// bytes (and is not killed for trying more), so the first bytes of the line get in and the rest
// fails. The log keeps only whole lines, and the retry writes the line once, whole.
TEST_F(TextFileOps, APartlyWrittenLineIsTakenBack) {
    Put(log_, earlier);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit room{};
        ::getrlimit(RLIMIT_FSIZE, &room);
        room.rlim_cur = earlier.size() + 10;
        std::signal(SIGXFSZ, SIG_IGN);
        int error = 0;
        const bool raised = ::setrlimit(RLIMIT_FSIZE, &room) == 0 &&
                            AppendLine(log_, line, error) == Outcome::Raised && error == EFBIG;
        ::_exit(raised ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
    EXPECT_EQ(Contents(log_), earlier);

    int error = 0;
    EXPECT_EQ(AppendLine(log_, line, error), Outcome::Written);
    EXPECT_EQ(Contents(log_), earlier + line + "\r\n");
}

TEST_F(TextFileOps, WriteAndCloseOfAFileNotOpenRaise) {
    TTextFile file;
    AssignFile(file, log_.string());
    EXPECT_EQ(Append(file), ENOENT);
    EXPECT_THROW(WriteLn(file, line), EInOutError);
    EXPECT_THROW(CloseFile(file), EInOutError);
    EXPECT_FALSE(fs::exists(log_));
}
}  // namespace
