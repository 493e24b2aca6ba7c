// A hidden top-level window hears the session's end (a message-only window never gets
// WM_ENDSESSION); the console's events come on a thread of their own and are posted to it.
#include "platform/backends/win32/Win32NativeSessionEnd.h"

#include <windows.h>

namespace win32 {
namespace {
constexpr wchar_t ClassName[] = L"ZelmarSessionEnd";
constexpr UINT WM_CONSOLE_END = WM_APP + 2;

std::function<void()>& End() {
    static auto& end = *new std::function<void()>;
    return end;
}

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
            if (wParam && End()) End()();
            return 0;
        case WM_CONSOLE_END:
            if (End()) End()();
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

void WatchSessionEnd(std::function<void()> end) {
    End() = std::move(end);
    if (Window()) return;
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = Procedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = ClassName;
    RegisterClassExW(&cls);
    Window() = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

HWND SessionEndWindow() {
    return Window();
}
}  // namespace win32
