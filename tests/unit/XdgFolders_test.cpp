// The XDG base folders: the variables, their fallbacks under the home folder, and the folders
// the program makes.
#include "platform/backends/xdg/XdgFolders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/ScopedVariable.h"

namespace {
// The one value is set in all three variables, and each of the other fields is the result expected
// for its folder.
struct TCase {
    const char* name;
    const char* value;  // of the XDG variable; nullptr: unset
    const char* state;
    const char* config;
    const char* runtime;
};

class XdgFoldersTest : public ::testing::TestWithParam<TCase> {};

// HOME is fixed so the fallbacks are known. A value that is unset, empty or relative falls back
// under HOME for state and config, while the runtime folder has no fallback and comes back empty.
TEST_P(XdgFoldersTest, TakeAnAbsoluteVariableElseFallBack) {
    const TScopedVariable home("HOME", "/home/someone");
    const TScopedVariable state("XDG_STATE_HOME", GetParam().value);
    const TScopedVariable config("XDG_CONFIG_HOME", GetParam().value);
    const TScopedVariable runtime("XDG_RUNTIME_DIR", GetParam().value);
    EXPECT_EQ(XdgStateHome(), GetParam().state);
    EXPECT_EQ(XdgConfigHome(), GetParam().config);
    EXPECT_EQ(XdgRuntimeDir(), GetParam().runtime);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdgFoldersTest,
    ::testing::Values(
        TCase{"Absolute", "/run/x", "/run/x", "/run/x", "/run/x"},
        TCase{"Unset", nullptr, "/home/someone/.local/state", "/home/someone/.config", ""},
        TCase{"Empty", "", "/home/someone/.local/state", "/home/someone/.config", ""},
        // The rules say to ignore a relative path.
        TCase{"Relative", "relative/x", "/home/someone/.local/state", "/home/someone/.config", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the folders it makes get 0700, and the existing "open" keeps its 0755.
TEST(MakePrivateFolders, MakesWhatIsMissingForTheUserAloneAndLeavesTheRest) {
    const auto root =
        std::filesystem::temp_directory_path() / ("zelmar-xdg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "open");
    ::chmod((root / "open").c_str(), 0755);
    // Masking with 07777 drops the file-type bits and keeps the permissions and special bits.
    const auto mode = [](const std::filesystem::path& p) {
        struct stat info {};
        ::stat(p.c_str(), &info);
        return info.st_mode & 07777;
    };

    EXPECT_EQ(MakePrivateFolders((root / "open/a/b").string()), 0);
    EXPECT_EQ(mode(root / "open"), 0755u);
    EXPECT_EQ(mode(root / "open/a"), 0700u);
    EXPECT_EQ(mode(root / "open/a/b"), 0700u);
    // An existing path with a trailing separator still returns 0.
    EXPECT_EQ(MakePrivateFolders((root / "open/a/b/").string()), 0) << "it exists already";

    std::filesystem::path file = root / "file";
    ::close(::creat(file.c_str(), 0600));
    // A path that passes through a regular file, or names one, gives ENOTDIR.
    EXPECT_EQ(MakePrivateFolders((file / "below").string()), ENOTDIR);
    EXPECT_EQ(MakePrivateFolders(file.string()), ENOTDIR);
    std::filesystem::remove_all(root);
}

// Another user's folder is made by passing another owner: the test's own folder then belongs to
// someone else.
TEST(PrivateFolderProblem, OnlyTheUsersOwnClosedFolderPasses) {
    // Passing me + 1 as the owner makes the user's own folder look like another user's. 01777 and
    // 0770 are both open to others, and a link to the passing folder is still refused.
    const auto root =
        std::filesystem::temp_directory_path() / ("zelmar-private-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "closed");
    ::chmod((root / "closed").c_str(), 0700);
    std::filesystem::create_directories(root / "shared");
    ::chmod((root / "shared").c_str(), 01777);
    std::filesystem::create_directories(root / "group");
    ::chmod((root / "group").c_str(), 0770);
    std::filesystem::create_directory_symlink(root / "closed", root / "link");
    ::close(::creat((root / "file").c_str(), 0600));
    const unsigned me = ::getuid();
    const struct {
        const char* name;
        unsigned owner;
        // A case with nullptr here is expected to pass with an empty problem.
        const char* problem;  // a part of it; nullptr for none
    } cases[] = {
        {"closed", me, nullptr},
        {"closed", me + 1, "belongs to another user"},
        {"shared", me, "is open to other users"},
        {"group", me, "is open to other users"},
        {"link", me, "is a symbolic link"},
        {"file", me, "is not a folder"},
        {"missing", me, "No such file"},
    };
    for (const auto& c : cases) {
        const AnsiString problem = PrivateFolderProblem((root / c.name).string(), c.owner);
        if (!c.problem) {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            // Only a part of the message is matched, since the missing case carries the system's
            // own wording.
            EXPECT_NE(problem.find(c.problem), AnsiString::npos) << c.name << ": " << problem;
        }
    }
    std::filesystem::remove_all(root);
}
}  // namespace
