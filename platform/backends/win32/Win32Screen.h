// The screen as the system reports it: the primary screen's work area and the DPI it is shown
// at, and the DPI of the monitor a window is on.
#pragma once

#include <optional>

#include "platform/backends/win32/Win32Scale.h"
#include "platform/core/System.h"

namespace win32 {
// The primary screen less the taskbar and the docked bars; nothing when the system cannot say.
std::optional<TScreenArea> PrimaryWorkArea();
// The DPI of the monitor the window is on (the system's one DPI where the system knows no
// other); 96 for a window of a program that draws at 96 DPI only.
int WindowDpi(HWND wnd);
}  // namespace win32
