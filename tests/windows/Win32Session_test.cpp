// The program among others on Windows: one program per log and router (a start hands over to
// the running one), start at login through the Run key, and the log beside the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/Autostart.h"
#include "platform/LogFolder.h"
#include "platform/Rendezvous.h"
#include "platform/core/SysUtils.h"

namespace {
// Every rendezvous in these tests is keyed on this log path; a start that names another log never
// meets the running one.
const AnsiString Log = "C:\\zelmar\\logfile.txt";
}  // namespace

TEST(Win32Rendezvous, AStartHandsOverToTheProgramThatKeepsItsLog) {
    std::vector<AnsiString> asked;
    TRendezvous running(Log, "127.105.1.1");
    // The first start finds nobody holding the log and runs on its own.
    ASSERT_FALSE(running.HandedOver());
    {
        TRendezvous early(Log, "127.105.1.1");
        EXPECT_FALSE(early.HandedOver()) << "a start that asks before Serve runs on its own";
    }
    // From here the callback answers each asking start: it takes a start without an address or one
    // for its own router, and records every address it is asked about.
    running.Serve([&](const AnsiString& address) {
        asked.push_back(address);
        return address.empty() || address == "127.105.1.1";
    });
    // The same log, named in other letters: Windows names files regardless of case.
    EXPECT_TRUE(TRendezvous("c:\\ZELMAR\\LOGFILE.TXT", "127.105.1.1").HandedOver());
    EXPECT_TRUE(TRendezvous(Log, "").HandedOver());
    TRendezvous other(Log, "127.105.1.2");
    EXPECT_FALSE(other.HandedOver()) << "another router runs beside it";
    EXPECT_FALSE(TRendezvous("C:\\elsewhere\\logfile.txt", "127.105.1.1").HandedOver());
    EXPECT_EQ(asked, (std::vector<AnsiString>{"127.105.1.1", "", "127.105.1.2"}));
}

TEST(Win32Autostart, TheRunValueGivesTheProgramItsAddressBack) {
    const AnsiString program = "C:\\Program Files\\z\xE9lmar\\zelmar-status.exe";
    const AnsiString address = "127.105.2.1 \"quoted\" \\";
    // The value must split back into exactly two arguments, so the quotes and the trailing
    // backslash of the address survive CommandLineToArgvW.
    WriteAutostartEntry(program, address);
    wchar_t value[512];
    DWORD size = sizeof(value);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                           L"zelmar-status", RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(value, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::wstring(args[0]), L"C:\\Program Files\\z\u00e9lmar\\zelmar-status.exe");
    EXPECT_EQ(std::wstring(args[1]), L"127.105.2.1 \"quoted\" \\");
    LocalFree(args);
    EXPECT_NE(AutostartEntryFile().find("\\CurrentVersion\\Run\\zelmar-status"), AnsiString::npos);

    // A line break cannot be carried in the Run value, so writing one throws.
    EXPECT_THROW(WriteAutostartEntry(program, "127.105.2.1\nnext"), Exception);
    EXPECT_TRUE(RemoveAutostartEntry());
    // The entry is already gone, so a second removal reports false.
    EXPECT_FALSE(RemoveAutostartEntry());
}

TEST(Win32LogFolder, TheLogLiesBesideTheProgram) {
    wchar_t file[MAX_PATH];
    GetModuleFileNameW(nullptr, file, MAX_PATH);
    std::wstring folder(file);
    // Cut after the last backslash, so the expected folder keeps its trailing delimiter.
    folder.resize(folder.find_last_of(L'\\') + 1);
    EXPECT_EQ(LogFolder(), AnsiString(folder.begin(), folder.end()));
    EXPECT_EQ(MakeLogFolder(), LogFolder());
}
