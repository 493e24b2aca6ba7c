// Window states by handle over the installed window system.
#include "platform/winapi/WinUser.h"

#include "platform/backend/WindowSystem.h"

BOOL ShowWindow(HWND wnd, int cmdShow) {
    return WindowSystem().Show(wnd, cmdShow);
}

BOOL ShowWindowAsync(HWND wnd, int cmdShow) {
    return WindowSystem().ShowLater(wnd, cmdShow);
}

// Only GWL_EXSTYLE reaches the window system; any other index answers 0.
Integer GetWindowLong(HWND wnd, int index) {
    return index == GWL_EXSTYLE ? WindowSystem().ExtendedStyle(wnd) : 0;
}

// Other indexes change nothing and answer 0.
Integer SetWindowLong(HWND wnd, int index, Integer value) {
    return index == GWL_EXSTYLE ? WindowSystem().SetExtendedStyle(wnd, value) : 0;
}
