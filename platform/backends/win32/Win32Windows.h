// The window system over Win32 (backend/WindowSystem.h), and the windows that only take messages
// under it, for the backend's own hidden windows too.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend/WindowSystem.h"
#include "platform/core/System.h"

std::unique_ptr<TWindowSystem> MakeWin32WindowSystem();

namespace win32 {

// Handles one message of a utility window and answers its result.
using TWindowProcedure = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

// A hidden top-level window that is never shown, whose messages go to `procedure` once it
// exists (those of its creation get the default handling). Being top-level, it can take the
// foreground that a popup menu it owns needs, and it hears what is broadcast to every window.
HWND CreateUtilityWindow(TWindowProcedure procedure);
// Destroys the window without a word to its procedure; the messages still queued for it go
// with it.
void DestroyUtilityWindow(HWND wnd);

// The running program's module.
HINSTANCE ProgramInstance();
// The icon resource `name` of the module at the system's icon size, shared: the system loads
// it once and hands out the same handle every time. 0 when the module has none of that name.
HICON SharedIcon(HINSTANCE instance, const AnsiString& name);

}  // namespace win32
