// The question the WinINet stand-in asks when a router wants a login: a seam, so that the
// program can answer it with a dialog and a test with a script.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/System.h"

struct TLogin {
    AnsiString UserName;
    AnsiString Password;
};

// Asked with the owner window and the host that wants the login; no answer means Cancel.
using TLoginPrompt = std::function<std::optional<TLogin>(HWND owner, const AnsiString& host)>;

// Installs the prompt, with no cancelled logins remembered; returns the one it replaces.
// Without a prompt, and once the program's end has begun, every login is cancelled.
TLoginPrompt UseLoginPrompt(TLoginPrompt prompt);

// Asks the installed prompt, unless the login for this host was cancelled before: a router
// polled once a second must not ask again a user who said no. Cancelled counts as no answer.
std::optional<TLogin> AskLogin(HWND owner, const AnsiString& host);

// Forgets the cancelled logins, so that every host is asked again: for when the user confirms
// a router address and may mean to log in after all.
void ForgetCancelledLogins();

// The real prompt over Qt: a modal dialog naming the host, with a user name and a masked
// password field, OK and Cancel, owned by the window behind `owner` (on its own when there is
// none).
TLoginPrompt MakeQtLoginPrompt();
