// Windows-1252 across the Win32 boundary, whatever the machine's ANSI code page.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/os/win32/Win32Text.h"

namespace {
TEST(Win32Text, EveryByteGoesThereAndBack) {
    AnsiString all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::wstring wide = ToWide(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(FromWide(wide), all);
}

TEST(Win32Text, MapsTheWindowsCharacters) {
    ASSERT_NE(GetACP(), 1252u) << "meant to run where the ANSI code page is another one";
    const std::pair<AnsiString, wchar_t> cases[] = {
        {"\x80", L'\u20AC'},  // euro sign
        {"\x9F", L'\u0178'},  // Y with diaeresis
        {"\x81", L'\u0081'},  // unassigned: the control of the same number
        {"\xE9", L'\u00E9'},  // e with acute, as in Latin-1
        {"\xFF", L'\u00FF'},  // y with diaeresis: in code page 1251 the last Cyrillic letter
        {"A", L'A'},
    };
    for (const auto& [byte, wide] : cases) {
        EXPECT_EQ(ToWide(byte), std::wstring(1, wide)) << int(byte[0]);
        EXPECT_EQ(FromWide(std::wstring(1, wide)), byte) << int(byte[0]);
    }
}

TEST(Win32Text, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Cyrillic, a CJK character, and the a with ogonek, whose best fit "a" must not be taken.
    EXPECT_EQ(FromWide(L"caf\u00E9 \u0416 \u6F22 \u0105!"), "caf\xE9 ? ? ?!");
    EXPECT_TRUE(FitsWindows1252(L"caf\u00E9 \u20AC?"));
    EXPECT_FALSE(FitsWindows1252(L"caf\u00E9 \u0105"));
}
}  // namespace
