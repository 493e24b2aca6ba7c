// Appending a line to a text file the way the connection log does: append, else create, write
// the line, close; for each situation the log can meet on disk.
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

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
// Another program that writes the same log: the log opened on a handle of its own, which holds
// the file's lock as a program does during its write.
class LockedLog : public TextFileOps {
  protected:
    void SetUp() override {
        TextFileOps::SetUp();
        Put(log_, earlier);
        ASSERT_EQ(other_.Open(log_.string(), false), 0);
        ASSERT_EQ(other_.TryLock(), 0);
    }
    backend::TAppendFile other_;
};

// The other program appends its line while it holds the lock: this program's line waits for it
// and follows it, so that a take-back of either could only ever cut its own bytes.
TEST_F(LockedLog, AWriteWaitsForTheOtherProgramAndFollowsItsLine) {
    const AnsiString otherLine = "IP: 127.0.0.139 the other program's line\r\n";
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(other_.WriteAll(otherLine.data(), otherLine.size()), 0);
        other_.Unlock();
    });
    int error = 0;
    EXPECT_EQ(AppendLine(log_, line, error), Outcome::Written);
    other.join();
    EXPECT_EQ(Contents(log_), earlier + otherLine + line + "\r\n");
}

// A program stopped while it holds the lock does not stop this one: the write fails once the
// lock was not had in time, and leaves the log as it was.
TEST_F(LockedLog, ALockNotHadInTimeFailsTheWrite) {
    int error = 0;
    EXPECT_EQ(AppendLine(log_, line, error), Outcome::Raised);
    EXPECT_EQ(error, backend::LockHeldError);
    EXPECT_EQ(Contents(log_), earlier);
}
// Lines under a header, as the journal writes them: the header only into a file that is empty
// when the lock is held, whether the file was just made or left empty.
TEST_F(TextFileOps, TheHeaderGoesOnlyIntoAnEmptyFile) {
    const auto write = [this](const std::vector<AnsiString>& lines) {
        TTextFile file;
        AssignFile(file, log_.string());
        AppendOrCreate(file);
        WriteLnsUnderHeader(file, "h,e", lines);
        CloseFile(file);
    };
    write({"a", "b"});
    write({"c"});
    EXPECT_EQ(Contents(log_), "h,e\r\na\r\nb\r\nc\r\n");
    Put(log_, "");
    write({"d"});
    EXPECT_EQ(Contents(log_), "h,e\r\nd\r\n");
}

// Two programs that find the file missing at the same moment: each opens it, the one that did not
// make it by appending to what the other made. Many rounds, each on a fresh name, both writers let
// go at once, so that the moment between the failed append and the create is met.
TEST_F(TextFileOps, TwoOpeningAMissingFileAtOnceBothGetIt) {
    for (int round = 0; round < 300; ++round) {
        const fs::path file = log_.string() + ".race" + std::to_string(round);
        fs::remove(file);
        std::atomic<int> ready{0};
        const auto open = [&](std::string& failure) {
            ++ready;
            while (ready < 2) {
            }
            try {
                TTextFile text;
                AssignFile(text, file.string());
                AppendOrCreate(text);
                WriteLn(text, "x");
                CloseFile(text);
            } catch (const EInOutError& e) {
                failure = e.what();
            }
        };
        std::string failures[2];
        std::thread other(open, std::ref(failures[1]));
        open(failures[0]);
        other.join();
        ASSERT_EQ(failures[0] + failures[1], "") << "round " << round;
        ASSERT_EQ(Contents(file), "x\r\nx\r\n") << "round " << round;
        fs::remove(file);
    }
}

// Two programs that make the file at once and go on writing it: one header, first, and every
// line whole, each writer's in its own order.
TEST_F(TextFileOps, TwoWritersMakeOneHeaderAndWholeLines) {
    constexpr int each = 200;
    const auto writer = [this](char name) {
        for (int i = 0; i < each; ++i) {
            TTextFile file;
            AssignFile(file, log_.string());
            AppendOrCreate(file);
            WriteLnsUnderHeader(file, "header", {std::string(1, name) + std::to_string(i)});
            CloseFile(file);
        }
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    const AnsiString text = Contents(log_);
    ASSERT_EQ(text.rfind("header\r\n", 0), 0u);
    EXPECT_EQ(text.find("header", 1), AnsiString::npos);
    int next[2] = {0, 0};
    std::size_t at = 8;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, AnsiString::npos);
        const AnsiString got = text.substr(at, end - at);
        int& n = next[got[0] == 'b'];
        EXPECT_EQ(got, std::string(1, got[0]) + std::to_string(n++));
        at = end + 2;
    }
    EXPECT_EQ(next[0], each);
    EXPECT_EQ(next[1], each);
}
}  // namespace
}  // namespace textfile_test
