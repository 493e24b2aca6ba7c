// The situations of the connection log that only POSIX systems make: links, a full disk, and a
// disk that fills up in the middle of a line.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "tests/unit/TextFileCases.h"

namespace textfile_test {

const int fileExists = EEXIST;
const int fileMissing = ENOENT;

int ProcessId() {
    return static_cast<int>(::getpid());
}

std::size_t OpenHandles() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

std::vector<Situation> SystemSituations() {
    return {
        {"DanglingLink",
         [](const fs::path& log) { fs::create_symlink(log.parent_path() / "gone", log); },
         Outcome::Dropped, 0,
         [](const fs::path& log) { EXPECT_FALSE(fs::exists(log.parent_path() / "gone")); }},
        {"DiskFull", [](const fs::path& log) { fs::create_symlink("/dev/full", log); },
         Outcome::Raised, ENOSPC, [](const fs::path&) {}},
    };
}

namespace {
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
}  // namespace
}  // namespace textfile_test
