// The question the WinINet stand-in asks when a router wants a login: the program answers it
// with a dialog, a test with a script (LoginPromptSeam, platform/backend/Dialogs.h).
#pragma once

#include <optional>

#include "platform/backend/Dialogs.h"

// Asks the installed prompt, unless the login for this host was cancelled before: a router
// polled once a second must not ask again a user who said no. Cancelled counts as no answer.
// Without a prompt, and once the program's end has begun, every login is cancelled. A prompt
// installed in place of another starts with no cancelled logins remembered.
std::optional<TLogin> AskLogin(HWND owner, const AnsiString& host);

// Forgets the cancelled logins, so that every host is asked again: for when the user confirms
// a router address and may mean to log in after all.
void ForgetCancelledLogins();
