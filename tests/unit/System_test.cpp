// The command line (the arguments, and the program's own file whatever folder it started from)
// and Trunc.
#include "platform/core/System.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/SysUtils.h"

namespace {
TEST(CommandLine, GivesTheArgumentsAndTheProgramFile) {
    char program[] = "./relative/name";
    char first[] = "127.0.0.138";
    char second[] = "ignored";
    char* argv[] = {program, first, second, nullptr};
    SetCommandLine(3, argv);
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path("/");

    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(ParamStr(1), "127.0.0.138");
    EXPECT_EQ(ParamStr(2), "ignored");
    EXPECT_EQ(ParamStr(3), "");
    EXPECT_EQ(ParamStr(-1), "");
    // The file itself, named in full, not a link to it; on Windows with its drive and "\".
    const std::filesystem::path self = ParamStr(0);
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_FALSE(std::filesystem::is_symlink(self)) << self;
    EXPECT_TRUE(std::filesystem::equivalent(self, TEST_EXECUTABLE)) << self;
    EXPECT_EQ(ExtractFilePath(ExpandFileName(ParamStr(0))) + "logfile.txt",
              (self.parent_path() / "logfile.txt").string());

    std::filesystem::current_path(saved);
}

TEST(CommandLine, HasNoArgumentsWhenOnlyTheProgramIsNamed) {
    char program[] = "zelmar-status";
    char* argv[] = {program, nullptr};
    SetCommandLine(1, argv);
    EXPECT_EQ(ParamCount(), 0);
    EXPECT_EQ(ParamStr(1), "");
}
TEST(Trunc, CutsTowardZeroAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(Trunc(1.9999), 1);
    EXPECT_EQ(Trunc(-1.5), -1);
    EXPECT_EQ(Trunc(3e10), Int64{30'000'000'000});
    EXPECT_THROW(Trunc(1e19), EInvalidOp);
    EXPECT_THROW(Trunc(std::nan("")), EInvalidOp);
}
}  // namespace
