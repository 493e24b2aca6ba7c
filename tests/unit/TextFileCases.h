// Appending a line to a text file the way the connection log does, and the situations it meets
// on disk: shared by the tests of every system, each of which adds the situations only it can
// make (PosixTextFile_test.cpp, Win32TextFile_test.cpp).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

namespace textfile_test {
namespace fs = std::filesystem;

inline AnsiString Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const fs::path& path, const AnsiString& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

enum class Outcome { Written, Dropped, Raised };

// What the connection log does with one line.
inline Outcome AppendLine(const fs::path& path, const AnsiString& line, int& error) {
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
inline const AnsiString earlier =
    std::string("IP: 127.0.0.138 earlier line\r\n\xE9\x00\xFF no line end", 45);
inline const AnsiString line =
    "IP: 127.0.0.138 14/03/2002 08:15:02 - 15/03/2002 09:20:47 = 1d 01:05:45";

struct Situation {
    const char* name;
    std::function<void(const fs::path& log)> prepare;
    Outcome outcome;
    int error;  // the EInOutError's code when raised
    std::function<void(const fs::path& log)> check;
};

inline void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.name;
}

// The process's number, for names of its own.
int ProcessId();

// One log file of the process's own, missing at the start of each test.
class TextFileOps : public testing::Test {
  protected:
    void SetUp() override {
        log_ = fs::temp_directory_path() / ("textfile-" + std::to_string(ProcessId()) + ".txt");
        fs::remove(log_);
    }
    void TearDown() override { fs::remove(log_); }
    fs::path log_;
};

// The situations only this system can make.
std::vector<Situation> SystemSituations();

// The handles (file descriptors) the process holds.
std::size_t OpenHandles();

// The system's error codes for a file that exists already and one that is missing.
extern const int fileExists;
extern const int fileMissing;
}  // namespace textfile_test
