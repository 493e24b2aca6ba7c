// The question the WinINet stand-in asks when a router wants a login: a seam, so that the
// program can answer it with a dialog and a test with a script.
#pragma once

#include <functional>
#include <optional>

#include "platform/System.h"

struct TLogin {
    AnsiString UserName;
    AnsiString Password;
};

// Asked with the owner window and the host that wants the login; no answer means Cancel.
using TLoginPrompt = std::function<std::optional<TLogin>(HWND owner, const AnsiString& host)>;

// Installs the prompt; returns the one it replaces. Without a prompt, and once the program's
// end has begun, every login is cancelled.
TLoginPrompt UseLoginPrompt(TLoginPrompt prompt);
std::optional<TLogin> AskLogin(HWND owner, const AnsiString& host);

// The real prompt over Qt: a modal dialog naming the host, with a user name and a masked
// password field, OK and Cancel, owned by the window behind `owner` (on its own when there is
// none).
TLoginPrompt MakeQtLoginPrompt();
