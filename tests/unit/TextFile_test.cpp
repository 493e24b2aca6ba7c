// Appending a line to a text file the way the connection log does: append, else create, write
// the line, close; for each situation the log can meet on disk.
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include "tests/unit/TextFileCases.h"

namespace textfile_test {
namespace {
std::vector<Situation> Situations() {
    std::vector<Situation> situations = {
        {"NoFileYet", [](const fs::path&) {}, Outcome::Written, 0,
         [](const fs::path& log) { EXPECT_EQ(Contents(log), line + "\r\n"); }},
        {"ExistingLog", [](const fs::path& log) { Put(log, earlier); }, Outcome::Written, 0,
         [](const fs::path& log) { EXPECT_EQ(Contents(log), earlier + line + "\r\n"); }},
        {"PathIsAFolder", [](const fs::path& log) { fs::create_directory(log); }, Outcome::Dropped,
         0,
         [](const fs::path& log) {
             EXPECT_TRUE(fs::is_directory(log));
             EXPECT_TRUE(fs::is_empty(log));
         }},
    };
    for (auto& s : SystemSituations()) situations.push_back(std::move(s));
    return situations;
}

class TextFileTest : public testing::TestWithParam<Situation> {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("textfile-" + std::to_string(ProcessId()) + "-" + GetParam().name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_P(TextFileTest, AppendsTheLineOrFailsSafely) {
    const fs::path log = folder_ / "logfile.txt";
    GetParam().prepare(log);
    const std::size_t handles = OpenHandles();
    int error = 0;
    EXPECT_EQ(AppendLine(log, line, error), GetParam().outcome);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(OpenHandles(), handles) << "a handle was left open";
    GetParam().check(log);
}

INSTANTIATE_TEST_SUITE_P(Situations, TextFileTest, testing::ValuesIn(Situations()),
                         [](const auto& info) { return info.param.name; });

// Whatever made an append fail, creating the file afterwards must not empty an existing log.
TEST_F(TextFileOps, RewriteNeverEmptiesAnExistingFile) {
    Put(log_, earlier);
    TTextFile file;
    AssignFile(file, log_.string());
    EXPECT_EQ(Rewrite(file), fileExists);
    EXPECT_EQ(Contents(log_), earlier);
}

TEST_F(TextFileOps, WriteAndCloseOfAFileNotOpenRaise) {
    TTextFile file;
    AssignFile(file, log_.string());
    EXPECT_EQ(Append(file), fileMissing);
    EXPECT_THROW(WriteLn(file, line), EInOutError);
    EXPECT_THROW(CloseFile(file), EInOutError);
    EXPECT_FALSE(fs::exists(log_));
}
}  // namespace
}  // namespace textfile_test
