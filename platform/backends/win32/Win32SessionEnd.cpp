// The session's end on Windows: the system's announcement runs the program's end. A hidden
// top-level window hears it (a message-only window never gets WM_ENDSESSION); the console's
// events come on a thread of their own and are posted to it.
#include "platform/backends/win32/Win32SessionEnd.h"

#include <windows.h>

#include "platform/backends/win32/Win32WindowClass.h"
#include "platform/services/SessionEnd.h"
#include "platform/services/SessionEndAction.h"

namespace {
constexpr UINT WM_CONSOLE_END = WM_APP + 2;

HWND& Window() {
    static HWND wnd = nullptr;
    return wnd;
}

LRESULT CALLBACK Procedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // Once this returns the system may end the process: the end runs now.
            if (wParam) backend::EndForTheSession();
            return 0;
        case WM_CONSOLE_END:
            backend::EndForTheSession();
            return 0;
        default:
            return DefWindowProcW(wnd, message, wParam, lParam);
    }
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    PostMessageW(Window(), WM_CONSOLE_END, 0, 0);
    // A closed console ends the process when this returns: give the GUI thread time to write
    // the period's line first.
    if (event == CTRL_CLOSE_EVENT) Sleep(2000);
    return TRUE;
}
}  // namespace

void CatchEndSignals() {
    // Windows has no signals to catch early: the console's events come on a thread of their
    // own, and OnSessionEnd takes them.
}

void OnSessionEnd(std::function<void()> end) {
    backend::SessionEndAction() = std::move(end);
    if (Window()) return;
    static const win32::TWindowClass windowClass(L"ZelmarSessionEnd", Procedure);
    Window() = windowClass.Create(WS_EX_TOOLWINDOW, WS_POPUP);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

HWND win32::SessionEndWindow() {
    return Window();
}
