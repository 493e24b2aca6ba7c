// zelmar-status.exe's command line in the console it was started from, as a command prompt
// starts it: with no standard handles, or with the ones a redirection gives it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {
struct TRun {
    DWORD ExitCode = 0;
};

// Starts the program with the arguments and the standard handles given (none when null), and
// waits for its end.
TRun StartProgram(const std::wstring& arguments, HANDLE output) {
    std::wstring commandLine = L"\"" ZELMAR_PROGRAM L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, output != nullptr, 0,
                               nullptr, nullptr, &startup, &process))
        << GetLastError();
    TRun run;
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20'000), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &run.ExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// The test's own console, made afresh, which the program started from it can join. The test's
// standard handles stay the ones it was given, so that its report goes where it went.
class Console : public testing::Test {
  protected:
    void SetUp() override {
        saved_[0] = GetStdHandle(STD_INPUT_HANDLE);
        saved_[1] = GetStdHandle(STD_OUTPUT_HANDLE);
        saved_[2] = GetStdHandle(STD_ERROR_HANDLE);
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
        screen_ =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
    }
    void TearDown() override {
        CloseHandle(screen_);
        FreeConsole();
        SetStdHandle(STD_INPUT_HANDLE, saved_[0]);
        SetStdHandle(STD_OUTPUT_HANDLE, saved_[1]);
        SetStdHandle(STD_ERROR_HANDLE, saved_[2]);
    }

    // Every character on the console's screen, row after row.
    std::wstring Screen() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(screen_, &info);
        std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen_, text.data(), static_cast<DWORD>(text.size()), {0, 0},
                                    &read);
        text.resize(read);
        return text;
    }

    HANDLE saved_[3] = {};
    HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST_F(Console, WhatTheCommandLinePrintsShowsThere) {
    const struct {
        const wchar_t* arguments;
        DWORD exitCode;
        const wchar_t* printed;
    } cases[] = {
        {L"--version", 0, L"zelmar-status "},
        {L"--help", 0, L"--no-autostart       no longer start at login"},
        {L"--frobnicate", 2, L"zelmar-status: unknown option '--frobnicate'"},
        {L"--report --days 0", 2, L"zelmar-status: --days: '0' is no number of days"},
    };
    for (const auto& c : cases) {
        const TRun run = StartProgram(c.arguments, nullptr);
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.arguments;
        EXPECT_NE(Screen().find(c.printed), std::wstring::npos) << c.arguments;
    }
}

TEST_F(Console, RedirectedOutputStaysWhereItGoes) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 1 << 16));
    const TRun run = StartProgram(L"--version", writeEnd);
    CloseHandle(writeEnd);
    std::string piped(256, '\0');
    DWORD read = 0;
    ReadFile(readEnd, piped.data(), static_cast<DWORD>(piped.size()), &read, nullptr);
    piped.resize(read);
    CloseHandle(readEnd);

    EXPECT_EQ(run.ExitCode, 0u);
    EXPECT_EQ(piped.rfind("zelmar-status ", 0), 0u) << piped;
    EXPECT_EQ(Screen().find(L"zelmar-status "), std::wstring::npos);
}
}  // namespace
