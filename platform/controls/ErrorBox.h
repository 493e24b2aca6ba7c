// The error box in which the application object reports an exception that escaped an event: the
// program shows a dialog, a test records what would have been shown (ErrorBoxSeam,
// platform/backend/Dialogs.h).
#pragma once

#include "platform/core/System.h"

// Shows `message` under `caption` in the installed box. Without one, once the program's end
// has begun and while the session ends it, the message goes to stderr.
void ShowErrorBox(const AnsiString& caption, const AnsiString& message);
