// The input query, the login prompt and the error box over Win32 (win32/NativeDialogs.cpp), the
// text converted from and to Windows-1252.
#include <algorithm>

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32NativeDialogs.h"
#include "platform/os/win32/Win32Text.h"

namespace {
constexpr std::size_t maxLength = 255;
}  // namespace

TInputQuery MakeWin32InputQuery() {
    return [](const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
        // A longer value (an address from the command line) is shown and kept whole.
        const std::wstring preset = ToWide(value);
        const auto answer = win32::AskLine(ToWide(caption), ToWide(prompt), preset,
                                           std::max(maxLength, preset.size()));
        if (!answer) return false;
        value = FromWide(*answer);
        return true;
    };
}

TLoginPrompt MakeWin32LoginPrompt() {
    return [](HWND owner, const AnsiString& host) -> std::optional<TLogin> {
        auto credentials = win32::AskCredentials(
            owner, L"Router login",
            ToWide("The router at " + host + " asks for a user name and a password."));
        if (!credentials) return std::nullopt;
        TLogin login{FromWide(credentials->UserName), FromWide(credentials->Password)};
        win32::Wipe(credentials->Password);
        return login;
    };
}

TErrorBox MakeWin32ErrorBox() {
    return [](const AnsiString& caption, const AnsiString& message) {
        win32::ShowStopBox(ToWide(caption), ToWide(message));
    };
}
