// The session's end as Windows announces it: WM_ENDSESSION to every top-level window when the
// user logs off or the system shuts down, and the console's close and break events for a
// program started from one.
#pragma once

#include <functional>

#include "platform/core/System.h"

namespace win32 {
// Calls `end` on the GUI thread when the session ends (before the system ends the process) or
// the console asks the program to end. Made once; a later call replaces `end`.
void WatchSessionEnd(std::function<void()> end);
// The window that hears the session's end; 0 before WatchSessionEnd.
HWND SessionEndWindow();
}  // namespace win32
