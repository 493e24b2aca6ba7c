// The input query and the login prompt over Win32, answered by keys typed into them.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32Dialogs.h"
#include "tests/windows/DesktopInput.h"

namespace {
using desktop_test::TKey;
using desktop_test::TStroke;

// True only for an exact match with one of the texts.
bool Shows(const std::vector<AnsiString>& texts, const AnsiString& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(InputQuery, ShowsTheValueAllSelectedAndAnswersWhatWasTyped) {
    const TInputQuery query = MakeWin32InputQuery();
    std::vector<AnsiString> shown;
    desktop_test::TFieldState field;
    // The callback's snapshot must come before the typing. The selection checked below covers the
    // old value, and that only holds before the typed text replaces it.
    desktop_test::TypeLater(200, {"127.103.0.1", TKey::Return}, [&] {
        shown = desktop_test::ActiveWindowTexts();
        field = desktop_test::ActiveField(win32::LineFieldId);
    });
    AnsiString value = "192.0.2.1";
    // The query blocks until Return or Escape. On Return it returns true and writes the field's
    // text into value.
    ASSERT_TRUE(query("Zelmar \xE9", "Router &address:", value));
    EXPECT_EQ(value, "127.103.0.1");  // typing replaced the selection
    ASSERT_FALSE(shown.empty());
    // The first text collected is the dialog's caption, including its byte above 127.
    EXPECT_EQ(shown[0], "Zelmar \xE9");
    EXPECT_TRUE(Shows(shown, "Router &address:"));
    EXPECT_EQ(field.SelectionStart, 0);
    EXPECT_EQ(field.SelectionEnd, 9);
    EXPECT_EQ(field.Limit, 255);
}

TEST(InputQuery, KeepsTextBeyondAsciiAsItsBytes) {
    const TInputQuery query = MakeWin32InputQuery();
    // Right first moves the caret to the end and drops the selection, so the typed text is
    // appended. The bytes above 0x7F come back as the same bytes.
    desktop_test::TypeLater(200, {TKey::Right, " caf\xE9 \x80\x9F", TKey::Return});
    AnsiString value = "Zelmar";
    ASSERT_TRUE(query("Caption", "Prompt", value));
    EXPECT_EQ(value, "Zelmar caf\xE9 \x80\x9F");
}

TEST(InputQuery, EscLeavesTheValueUntouched) {
    const TInputQuery query = MakeWin32InputQuery();
    // Escape makes the query return false and leaves value as it was, even though "other" was
    // typed.
    desktop_test::TypeLater(200, {"other", TKey::Escape});
    AnsiString value = "127.103.0.2";
    EXPECT_FALSE(query("Caption", "Prompt", value));
    EXPECT_EQ(value, "127.103.0.2");
}

// A value longer than 255 raises the limit to its own length, here 300. The caret is at the end,
// so the typed letters find the field full.
TEST(InputQuery, TakesAsManyCharactersAsALongerValueHas) {
    const TInputQuery query = MakeWin32InputQuery();
    desktop_test::TFieldState field;
    desktop_test::TypeLater(200, {TKey::Right, "xyz", TKey::Return},
                            [&] { field = desktop_test::ActiveField(win32::LineFieldId); });
    AnsiString value(300, 'a');
    ASSERT_TRUE(query("Caption", "Prompt", value));
    EXPECT_EQ(field.Limit, 300);
    EXPECT_EQ(value, AnsiString(300, 'a'));  // full: the typed letters found no room
}

TEST(LoginPrompt, NamesTheHostAndAnswersUserNameAndPassword) {
    const TLoginPrompt prompt = MakeWin32LoginPrompt();
    std::vector<AnsiString> shown;
    bool masked = false;
    desktop_test::TypeLater(200,
                            {"admin\xE9", TKey::Tab,
                             "s\x80"
                             "cret",
                             TKey::Return},
                            [&] {
                                shown = desktop_test::ActiveWindowTexts();
                                masked = desktop_test::ActiveFieldMasked(win32::PasswordFieldId);
                            });
    // The result tests false on cancel. Otherwise it holds the user name and the password; Tab
    // moved the typing from the first field to the second.
    const auto login = prompt(nullptr, "127.103.0.3");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->UserName, "admin\xE9");
    EXPECT_EQ(login->Password,
              "s\x80"
              "cret");
    ASSERT_FALSE(shown.empty());
    // The prompt's message names the host that was passed in.
    EXPECT_TRUE(Shows(shown, "The router at 127.103.0.3 asks for a user name and a password."));
    EXPECT_TRUE(masked);
    EXPECT_FALSE(desktop_test::ActiveFieldMasked(win32::UserNameFieldId));
}

// Escape cancels, and the prompt returns an empty result.
TEST(LoginPrompt, EscCancels) {
    const TLoginPrompt prompt = MakeWin32LoginPrompt();
    desktop_test::TypeLater(200, {"admin", TKey::Escape});
    EXPECT_FALSE(prompt(nullptr, "127.103.0.4"));
}
}  // namespace
