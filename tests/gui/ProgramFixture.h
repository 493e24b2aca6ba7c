// The program's two forms set up as main does, against test backends: the recording
// notification area, the fake WinINet (it sends nothing), a clock the test sets (read in UTC, so
// that the log shows its readings as they are), and the address dialog and the error box
// answered and recorded by the test. Shared by the tests of uHidden and
// uMain, which cannot be made without each other.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/uHidden.h"
#include "app/uInternet.h"
#include "app/uMain.h"
#include "app/uZelmar.h"
#include "platform/backend/Dialogs.h"
#include "platform/backends/fake/FakeShell.h"
#include "platform/backends/fake/FakeWinInet.h"
#include "platform/core/OsClock.h"
#include "platform/core/SysUtils.h"
#include "tests/support/TimeZone.h"

// A status page as the router serves it, with the values the tests vary.
inline std::string StatusPage(const std::string& wanIp = "84.57.12.201",
                              const std::string& dns2 = "195.50.140.114") {
    auto row = [](const std::string& label, const std::string& value) {
        return "<tr><td>" + label + "</td><td>" + value + "</td></tr>\n";
    };
    return "<html><body><table>\n" + row("Hardware Version", "1.02") +
           row("Software Version", "2.10.004") + row("System Up Time", "2 days 03:04:05") +
           "<tr><th colspan=2>LAN Status</th></tr>\n" + row("MAC Address", "00-90-96-AA-BB-CC") +
           row("IP Address", "192.168.0.1") + row("Subnet Mask", "255.255.255.0") +
           row("DHCP", "Enabled") + row("DHCP Start Address", "192.168.0.100") +
           row("DHCP End Address", "192.168.0.199") + "<tr><th colspan=2>WAN Status</th></tr>\n" +
           row("MAC Address", "00-90-96-AA-BB-CD") + row("IP Address", wanIp) +
           row("Subnet Mask", "255.255.248.0") + row("Gateway", "84.57.8.1") +
           row("DNS Server 1", "1.2.3.4") + row("DNS Server 2", dns2) +
           row("DHCP Server", "84.57.8.1") + row("DHCP Time Leased", "1 day 00:00:00") +
           row("DHCP Time Remaining", "0 days 13:27:41") + "</table></body></html>\n";
}

// One opening of the address dialog.
struct TAsked {
    std::string Caption;
    std::string Prompt;
    std::string Value;  // the preset text
};

class ProgramTest : public ::testing::Test {
  public:
    // An answer of the address dialog: gets the edit field's text, may change it, and says OK
    // (true) or Cancel. It may pump messages first, as a dialog that stays open would.
    using TAnswer = std::function<bool(AnsiString& value)>;
    static TAnswer Ok(std::optional<std::string> typed = std::nullopt) {
        return [typed](AnsiString& value) {
            if (typed) value = *typed;
            return true;
        };
    }
    static TAnswer Cancel() {
        return [](AnsiString&) { return false; };
    }

    static TDateTime At(int year, int month, int day, int hour, int minute, int second) {
        return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
    }

    // The instant whose reading in UTC is `utc`.
    static std::chrono::system_clock::time_point InstantOf(TDateTime utc) {
        const double ms = (utc - EncodeDate(1970, 1, 1)) * 86'400'000.0;
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(std::llround(ms)));
    }

  protected:
    void SetUp() override {
        Application.Initialize();
        folder = std::filesystem::temp_directory_path() /
                 ("zelmar-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        uZelmar::Initialize();
    }

    void TearDown() override {
        // As at the program's end: the forms, last made first, then the toolkit; the next test
        // starts a fresh application, with no end of the loop left over.
        Application.Shutdown();
        Form_Zelmar = nullptr;
        Form_Hidden = nullptr;
        uZelmar::Finalize();
        uInternet::Finalize();
        std::filesystem::remove_all(folder);
    }

    // The start-up of main with the command-line arguments `args`; the log goes to the test's
    // folder.
    void Start(std::vector<std::string> args = {"127.0.0.138"}) {
        args_ = {"zelmar-status"};
        args_.insert(args_.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : args_) argv.push_back(a.data());
        SetCommandLine(static_cast<int>(argv.size()), argv.data());
        Application.Title = "Zelmar Connection Status";
        Application.CreateForm(Form_Hidden);
        createdLogFileName = Form_Hidden->LogFileName;
        Form_Hidden->LogFileName = LogFile().string();
        Application.CreateForm(Form_Zelmar);
        Application.ProcessMessages();  // the tray icon's deferred refresh
        startCalls_ = shell->Calls.size();
    }

    std::filesystem::path LogFile() const { return folder / "logfile.txt"; }
    std::string Log() const {
        std::ifstream in(LogFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The pictures the tray icon was given since the start, in order ("MODIFY ON", ...).
    std::vector<std::string> TrayCalls() const {
        std::vector<std::string> out;
        for (std::size_t i = startCalls_; i < shell->Calls.size(); ++i) {
            const TShellCall& call = shell->Calls[i];
            std::string picture = "?";
            for (const char* name : {"ON", "OFF", "UNKNOWN"}) {
                if (call.Icon.Icon == LoadIcon(HInstance, name)) picture = name;
            }
            const char* verb = call.Action == TTrayAction::Add      ? "ADD"
                               : call.Action == TTrayAction::Modify ? "MODIFY"
                                                                    : "DELETE";
            out.push_back(std::string(verb) + " " + picture);
        }
        return out;
    }

    // Handles messages until `done` holds or a few seconds have passed.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Application.ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TFakeScope<TRecordingShell, TNotificationArea> shell{ShellSeam()};
    FakeWinInetScope inet;
    std::deque<TAnswer> answers;
    std::vector<TAsked> asked;
    std::vector<std::string> errorBoxes;
    std::function<void()> whileErrorBoxOpen;  // runs inside each error box, as its loop would
    TScopedTimeZone zone{"UTC"};
    TDateTime clock = At(2002, 3, 14, 8, 15, 2);  // in UTC
    std::filesystem::path folder;
    AnsiString createdLogFileName;

  private:
    std::vector<std::string> args_;
    std::size_t startCalls_ = 0;
    const TOverride<TInputQuery> inputQuery_{
        InputQuerySeam(),
        [this](const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
            asked.push_back({caption, prompt, value});
            if (answers.empty()) return false;
            TAnswer answer = std::move(answers.front());
            answers.pop_front();
            return answer(value);
        }};
    const TOverride<TErrorBox> errorBox_{
        ErrorBoxSeam(), [this](const AnsiString& caption, const AnsiString& message) {
            errorBoxes.push_back(caption + ": " + message);
            if (whileErrorBoxOpen) whileErrorBoxOpen();
        }};
    const TOverride<TClock> clock_{ClockSeam(), [this] { return InstantOf(clock); }};
};
