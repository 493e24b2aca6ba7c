// Window states by handle: the system's own calls, except that the application's window, which
// stands behind the program and not on the screen, is never shown.
#include "platform/winapi/WinUser.h"

#include "platform/backend/Host.h"
#include "platform/backends/win32/Win32NativeControlWindow.h"

BOOL ShowWindow(HWND wnd, int cmdShow) {
    if (cmdShow != SW_HIDE && wnd == Host().Handle()) return 0;
    return win32::ShowByHandle(wnd, cmdShow, false);
}

BOOL ShowWindowAsync(HWND wnd, int cmdShow) {
    if (cmdShow != SW_HIDE && wnd == Host().Handle()) return 1;
    return win32::ShowByHandle(wnd, cmdShow, true);
}

Integer GetWindowLong(HWND wnd, int index) {
    return index == GWL_EXSTYLE ? win32::ExtendedStyle(wnd) : 0;
}

Integer SetWindowLong(HWND wnd, int index, Integer value) {
    return index == GWL_EXSTYLE ? win32::SetExtendedStyle(wnd, value) : 0;
}
