// The real notification area, popup menus and dialogs over Win32, for the seams of
// platform/backend.
#pragma once

#include <memory>

#include "platform/backend/Dialogs.h"
#include "platform/backend/Shell.h"
#include "platform/backends/win32/Win32NativeShell.h"

// Each (hWnd, uID) becomes one icon in the shell's notification area; the icons are put back
// as they were last set when the taskbar starts afresh (TaskbarCreated).
std::unique_ptr<TShellApi> MakeWin32Shell();
// The record as the shell takes it: only what its flags name, the tip in UTF-16 cut to what
// the first form holds.
win32::TTrayIcon TrayIconOf(const NOTIFYICONDATA& data);

// A modal dialog centred on the screen, titled with the caption, the prompt above a one-line
// edit that holds value all selected and takes at most 255 characters (or as many as value
// has, when it has more); OK is the default button, Esc cancels.
TInputQuery MakeWin32InputQuery();

// A modal dialog owned by `owner`, naming the host, with a user name and a masked password
// field, OK and Cancel.
TLoginPrompt MakeWin32LoginPrompt();

// A modal message box with a stop icon and an OK button.
TErrorBox MakeWin32ErrorBox();
