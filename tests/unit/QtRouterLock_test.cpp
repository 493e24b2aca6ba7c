// The router's lock beside the log: one holder at a time, which others can name; the file goes
// with its holder; a file at its place that is not the user's own private file is not used.
#include "platform/backends/qt/QtRouterLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {
class RouterLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zelmar-lock-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        log = (folder / "logfile.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The lock files in the folder.
    std::vector<std::filesystem::path> LockFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".lock") files.push_back(entry.path());
        }
        return files;
    }

    std::filesystem::path folder;
    std::string log;
};

TEST_F(RouterLockTest, OneHolderPerLogAndRouterWhichTheOthersCanName) {
    std::optional<TRouterLock> first(std::in_place, log, "127.0.0.170");
    ASSERT_TRUE(first->Held()) << first->Problem();
    ASSERT_EQ(LockFiles().size(), 1u);
    EXPECT_EQ(LockFiles()[0].filename().string().rfind(".logfile.txt.", 0), 0u);

    const TRouterLock second(log, "127.0.0.170");
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Holder(), ::getpid());
    EXPECT_EQ(second.Problem(), "");
    EXPECT_TRUE(TRouterLock(log, "127.0.0.171").Held()) << "another router";
    EXPECT_TRUE(TRouterLock((folder / "other.txt").string(), "127.0.0.170").Held())
        << "another log";

    first.reset();
    EXPECT_TRUE(LockFiles().empty()) << "the holder's file goes with it";
    EXPECT_TRUE(TRouterLock(log, "127.0.0.170").Held());
}

// A file that someone else put at the lock's place is neither followed nor trusted.
TEST_F(RouterLockTest, AFileAtItsPlaceThatIsNotTheUsersOwnPrivateFileIsNotUsed) {
    std::filesystem::path place;
    {
        const TRouterLock probe(log, "127.0.0.172");
        place = LockFiles().at(0);
    }
    const std::filesystem::path elsewhere = folder / "elsewhere";
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"symbolic link", [&] { std::filesystem::create_symlink(elsewhere, place); }},
        {"open to others",
         [&] {
             std::ofstream(place) << "1\n";
             ::chmod(place.c_str(), 0644);
         }},
        {"folder", [&] { std::filesystem::create_directory(place); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(place);
        c.plant();
        const TRouterLock lock(log, "127.0.0.172");
        EXPECT_FALSE(lock.Held()) << c.name;
        EXPECT_NE(lock.Problem(), "") << c.name;
        EXPECT_FALSE(std::filesystem::exists(elsewhere)) << c.name;
    }
}
}  // namespace
