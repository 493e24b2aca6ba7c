// The core's Win32 backend: local time by the machine's time zone, the separators of the
// regional settings, file names by Windows' rules, and files named in Windows-1252 whatever
// the ANSI code page. Runs in Berlin's time zone with Russian regional settings (code page 1251;
// see CMakeLists.txt).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"
#include "platform/os/win32/Win32Locale.h"
#include "tests/support/SummerTime.h"

namespace {
namespace fs = std::filesystem;

TEST(Now, IsTheLocalReadingOfTheClocksInstant) {
    ExpectBerlinReadings();
}

TEST(FormatIsoLocalTime, GivesTheReadingWithItsOffset) {
    ExpectBerlinIsoTimes();
}

TEST(Uptime, IsTheTickCount) {
    const ULONGLONG before = GetTickCount64();
    const auto uptime = Uptime().count();
    EXPECT_GE(uptime, static_cast<long long>(before));
    EXPECT_LE(uptime, static_cast<long long>(GetTickCount64()));
}

TEST(Now, FallsBackToTheSystemClock) {
    {
        const TOverride clock(ClockSeam(), [] { return Utc(2002, 3, 14, 7, 15, 2); });
    }
    SYSTEMTIME local{};
    GetLocalTime(&local);
    const TDateTime wall =
        LocalAt(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond);
    EXPECT_NEAR(Now(), wall, 2.0 / 86'400);
}

TEST(FormatSettings, AreTheSeparatorsOfTheRegionalSettings) {
    struct Case {
        const wchar_t* locale;
        char date;
        char time;
    };
    const Case cases[] = {
        {L"en-US", '/', ':'}, {L"de-DE", '.', ':'}, {L"nl-NL", '-', ':'},
        {L"fi-FI", '.', '.'}, {L"fr-CA", '-', ':'},  // its time separator " h " is no single
                                                     // character
    };
    for (const auto& c : cases) {
        const TFormatSettings s = FormatSettingsOfLocale(c.locale);
        EXPECT_EQ(s.DateSeparator, c.date) << fs::path(c.locale);
        EXPECT_EQ(s.TimeSeparator, c.time) << fs::path(c.locale);
    }
    // The user's own, read at start-up: Russian dates are written 14.03.2002.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", LocalAt(2002, 3, 14, 8, 15, 2)),
              "14.03.2002 08:15");
}

class FileNames : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = fs::current_path();
        fs::current_path("C:\\windows");
    }
    void TearDown() override { fs::current_path(saved_); }

  private:
    fs::path saved_;
};

TEST_F(FileNames, ExpandFileNameMakesAbsoluteByTheLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"zelmar-status.exe", "C:\\windows\\zelmar-status.exe"},
        {".\\bin\\..\\zelmar-status.exe", "C:\\windows\\zelmar-status.exe"},
        {"../Program Files/Zelmar/./zelmar-status.exe",
         "C:\\Program Files\\Zelmar\\zelmar-status.exe"},
        {"\\Zelmar\\", "C:\\Zelmar\\"},
        {"D:\\tools\\..\\zelmar\\logfile.txt", "D:\\zelmar\\logfile.txt"},
        {"\\\\server\\share\\zelmar\\..\\logfile.txt", "\\\\server\\share\\logfile.txt"},
        {"", ""},
    };
    for (const auto& [name, expanded] : cases) EXPECT_EQ(ExpandFileName(name), expanded) << name;
}

TEST_F(FileNames, ExtractFilePathKeepsTheTrailingDelimiter) {
    EXPECT_EQ(ExtractFilePath("C:\\Zelmar\\zelmar-status.exe"), "C:\\Zelmar\\");
    EXPECT_EQ(ExtractFilePath("C:/Zelmar/zelmar-status.exe"), "C:/Zelmar/");
    EXPECT_EQ(ExtractFilePath("C:zelmar-status.exe"), "C:");
    EXPECT_EQ(ExtractFilePath("C:\\Zelmar\\"), "C:\\Zelmar\\");
    EXPECT_EQ(ExtractFilePath("zelmar-status.exe"), "");
}

// A log in a folder whose name has a character of the upper half of Windows-1252, which the
// machine's code page (1251) has as another letter: the file is where the bytes say.
TEST(TextFile, NamesTheFileInWindows1252) {
    const fs::path folder = fs::temp_directory_path() / L"Zelmar caf\u00E9 \u20AC";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const AnsiString log =
        fs::temp_directory_path().string() + "\\Zelmar caf\xE9 \x80\\logfile.txt";

    TTextFile file;
    AssignFile(file, log);
    ASSERT_EQ(Rewrite(file), 0);
    WriteLn(file, "IP: 127.0.0.138");
    CloseFile(file);
    EXPECT_EQ(fs::file_size(folder / "logfile.txt"), 17u);
    fs::remove_all(folder);
}
}  // namespace
