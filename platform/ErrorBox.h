// The error box in which the application object reports an exception that escaped an event: a
// seam, so that the program shows a dialog and a test records what would have been shown.
#pragma once

#include <functional>

#include "platform/core/System.h"

// Shows `message` with a stop icon and an OK button under `caption`, and returns when closed.
using TErrorBox = std::function<void(const AnsiString& caption, const AnsiString& message)>;

// Installs the box; returns the one it replaces. Without one, and once the program's end has
// begun, the message goes to stderr.
TErrorBox UseErrorBox(TErrorBox box);
void ShowErrorBox(const AnsiString& caption, const AnsiString& message);

// The real box, a modal Qt message box.
TErrorBox MakeQtErrorBox();
