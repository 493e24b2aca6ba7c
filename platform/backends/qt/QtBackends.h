// The real notification area and dialogs over Qt, for the seams of platform/backend.
#pragma once

#include <memory>

#include "platform/backend/Dialogs.h"
#include "platform/backend/Shell.h"

// Each (hWnd, uID) becomes one icon in the desktop's notification area.
std::unique_ptr<TNotificationArea> MakeQtShell();

// Modal to the program's other dialogs but not to the tray icon, centred on the screen, titled
// with the caption, the prompt above a one-line edit that holds value all selected and takes at
// most 255 characters (or as many as value has, when it has more); OK is the default button, Esc
// cancels.
TInputQuery MakeQtInputQuery();

// A modal dialog naming the host, with a user name and a masked password field, OK and Cancel,
// owned by the window behind `owner` (on its own when there is none).
TLoginPrompt MakeQtLoginPrompt();

// A modal Qt message box.
TErrorBox MakeQtErrorBox();
