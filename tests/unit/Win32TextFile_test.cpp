// The situations of the connection log that only Windows makes: a log that another program
// holds open without sharing it (an editor, a backup).
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/unit/TextFileCases.h"

namespace textfile_test {

const int fileExists = ERROR_FILE_EXISTS;
const int fileMissing = ERROR_FILE_NOT_FOUND;

int ProcessId() {
    return static_cast<int>(GetCurrentProcessId());
}

std::size_t OpenHandles() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

namespace {
// A handle kept open for the life of the process, as another program would.
HANDLE lockedLog = INVALID_HANDLE_VALUE;
}  // namespace

std::vector<Situation> SystemSituations() {
    return {
        {"LockedByAnotherProgram",
         [](const fs::path& log) {
             Put(log, earlier);
             lockedLog = CreateFileW(log.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
             ASSERT_NE(lockedLog, INVALID_HANDLE_VALUE);
         },
         Outcome::Dropped, 0,
         [](const fs::path& log) {
             CloseHandle(lockedLog);
             EXPECT_EQ(Contents(log), earlier);
         }},
    };
}

}  // namespace textfile_test
