// The window-state subset of Win32 the units call on their forms and on the application's own
// window: showing and hiding by handle, and the extended style.
#pragma once

#include "platform/backend/WindowCodes.h"
#include "platform/core/System.h"

inline constexpr int SW_HIDE = backend::window::Hide;
inline constexpr int SW_SHOW = 5;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr Integer WS_EX_TOOLWINDOW = backend::window::ToolWindow;
inline constexpr Integer WS_EX_APPWINDOW = 0x40000;

// Hides (SW_HIDE) or shows the window now; answers whether it was visible before. A form's
// Visible does not follow, as on the original platform. The application's window is never
// shown.
BOOL ShowWindow(HWND wnd, int cmdShow);
// The same, done by the message loop a moment later.
BOOL ShowWindowAsync(HWND wnd, int cmdShow);
// The extended style of a window (GWL_EXSTYLE); 0 for other indexes or unknown windows.
Integer GetWindowLong(HWND wnd, int index);
// Sets the extended style and answers the previous one. WS_EX_TOOLWINDOW keeps the window out
// of the taskbar and the window switcher.
Integer SetWindowLong(HWND wnd, int index, Integer value);
