// The program among others on Windows: one program per log and router (a start hands over to
// the running one), start at login through the Run key, and the log beside the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/services/Autostart.h"
#include "platform/services/LogFolder.h"
#include "platform/services/Rendezvous.h"

namespace {
const AnsiString Log = "C:\\zelmar\\logfile.txt";
}  // namespace

// Another program of this user on a thread of its own: its rendezvous for `address`, and a
// message loop, unless it hangs. It takes over a start for its router or without an address.
class TOtherProgram {
  public:
    TOtherProgram(const AnsiString& address, bool hangs)
        : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)), thread_([this, address, hangs] {
              TRendezvous rendezvous(Log, address);
              rendezvous.Serve([this, address](const AnsiString& asked) {
                  this->asked.push_back(asked);
                  return asked.empty() || asked == address;
              });
              ready_.set_value();
              while (!hangs && MsgWaitForMultipleObjects(1, &stop_, FALSE, INFINITE, QS_ALLINPUT) !=
                                   WAIT_OBJECT_0) {
                  MSG msg;
                  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
              }
              WaitForSingleObject(stop_, INFINITE);
          }) {
        ready_.get_future().wait();
    }
    ~TOtherProgram() {
        SetEvent(stop_);
        thread_.join();
        CloseHandle(stop_);
    }
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    std::vector<AnsiString> asked;

  private:
    HANDLE stop_;
    std::promise<void> ready_;
    std::thread thread_;
};

TEST(Win32Rendezvous, AStartForAWatchedRouterOrWithoutAddressHandsOverToItsProgram) {
    const TOtherProgram running("127.105.1.1", false);
    EXPECT_EQ(TRendezvous(Log, "127.105.1.1").Ended(), 0);
    // The same log, named in other letters: Windows names files regardless of case.
    EXPECT_EQ(TRendezvous("c:\\ZELMAR\\LOGFILE.TXT", "127.105.1.1").Ended(), 0);
    EXPECT_EQ(TRendezvous(Log, "").Ended(), 0);
    EXPECT_FALSE(TRendezvous(Log, "127.105.1.2").Ended()) << "another router";
    EXPECT_FALSE(TRendezvous("C:\\elsewhere\\logfile.txt", "127.105.1.1").Ended());
    EXPECT_EQ(running.asked, (std::vector<AnsiString>{"127.105.1.1", "127.105.1.1", ""}));
}

// A program that hangs still holds its router: a start for it ends by its deadline, and an
// address dialog that names it keeps the router this program has.
TEST(Win32Rendezvous, AHungProgramKeepsItsRouterAndKeepsNobodyWaiting) {
    const TOtherProgram hung("127.105.1.3", true);
    EXPECT_EQ(TRendezvous(Log, "127.105.1.3").Ended(), 1);
    const TRendezvous mine(Log, "127.105.1.4");
    ASSERT_FALSE(mine.Ended());
    EXPECT_FALSE(ClaimRouter("127.105.1.3"));
    EXPECT_TRUE(ClaimRouter("127.105.1.5"));
    EXPECT_TRUE(hung.asked.empty());
}

TEST(Win32Autostart, TheRunValueGivesTheProgramItsAddressBack) {
    const AnsiString program = "C:\\Program Files\\z\xE9lmar\\zelmar-status.exe";
    const AnsiString address = "127.105.2.1 \"quoted\" \\";
    WriteAutostartEntry(program, address, {"--notify"});
    wchar_t value[512];
    DWORD size = sizeof(value);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                           L"zelmar-status", RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(value, &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::wstring(args[0]), L"C:\\Program Files\\z\u00e9lmar\\zelmar-status.exe");
    EXPECT_EQ(std::wstring(args[1]), L"127.105.2.1 \"quoted\" \\");
    EXPECT_EQ(std::wstring(args[2]), L"--notify");
    LocalFree(args);
    EXPECT_NE(AutostartEntryFile().find("\\CurrentVersion\\Run\\zelmar-status"), AnsiString::npos);

    EXPECT_THROW(WriteAutostartEntry(program, "127.105.2.1\nnext", {}), Exception);
    EXPECT_TRUE(RemoveAutostartEntry());
    EXPECT_FALSE(RemoveAutostartEntry());
}

TEST(Win32LogFolder, TheLogLiesBesideTheProgram) {
    wchar_t file[MAX_PATH];
    GetModuleFileNameW(nullptr, file, MAX_PATH);
    std::wstring folder(file);
    folder.resize(folder.find_last_of(L'\\') + 1);
    EXPECT_EQ(LogFolder(), AnsiString(folder.begin(), folder.end()));
    EXPECT_EQ(MakeLogFolder(), LogFolder());
}
