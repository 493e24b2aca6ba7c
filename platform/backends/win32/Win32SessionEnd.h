// The session's end as Windows announces it: WM_ENDSESSION to every top-level window when the
// user logs off or the system shuts down, and the console's close and break events for a
// program started from one. What the rest of the backend and its tests see of it besides
// platform/services/SessionEnd.h.
#pragma once

#include "platform/core/System.h"

namespace win32 {
// The window that hears the session's end; 0 before OnSessionEnd.
HWND SessionEndWindow();
}  // namespace win32
