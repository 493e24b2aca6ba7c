// The program's dialogs as real Win32 dialogs, for the seams of platform/backend/Dialogs.h.
#pragma once

#include "platform/backend/Dialogs.h"

namespace win32 {
// The numbers of the dialogs' fields, by which a test finds them.
inline constexpr int LineFieldId = 101;
inline constexpr int UserNameFieldId = 102;
inline constexpr int PasswordFieldId = 103;
}  // namespace win32

// A modal dialog centred on the screen, titled with the caption, the prompt above a one-line
// edit that holds value all selected and takes at most 255 characters (or as many as value
// has, when it has more); OK is the default button, Esc cancels.
TInputQuery MakeWin32InputQuery();

// A modal dialog owned by `owner`, naming the host, with a user name and a masked password
// field, OK and Cancel.
TLoginPrompt MakeWin32LoginPrompt();

// A modal message box with a stop icon and an OK button.
TErrorBox MakeWin32ErrorBox();
