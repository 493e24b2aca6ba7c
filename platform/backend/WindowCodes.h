// The numbers a backend produces or reads in its windows' messages and states: the command of a
// popup menu's entry, the mouse messages of a click on a tray icon (backend/Shell.h), and the
// show command and extended style of the window system (backend/WindowSystem.h). They keep
// Win32's values, so that the Windows backend hands them to the system as they are; the layer's
// Win32-named headers (winapi/) give them their Win32 names.
#pragma once

#include "platform/core/System.h"

namespace backend::message {
// A popup menu's entry chosen: its command is the wParam (backend/Popup.h).
inline constexpr UINT Command = 0x0111;
// The mouse message a notification area posts for a click, as the callback's lParam.
inline constexpr UINT LeftButtonUp = 0x0202;
inline constexpr UINT LeftButtonDoubleClick = 0x0203;
inline constexpr UINT RightButtonUp = 0x0205;
inline constexpr UINT MiddleButtonUp = 0x0208;
}  // namespace backend::message

namespace backend::window {
// The show command that hides a window; the others show it.
inline constexpr int Hide = 0;
// The extended style that keeps a window out of the taskbar and the window switcher.
inline constexpr Integer ToolWindow = 0x80;
}  // namespace backend::window
