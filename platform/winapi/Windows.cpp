// The window-message calls over the installed window system; every message a window procedure
// gets passes through the application object, which shows what escapes the procedure.
#include "platform/winapi/Windows.h"

#include "platform/backend/Host.h"
#include "platform/backend/WindowSystem.h"

// Only the key the units hand back to LoadIcon: the backend knows the module itself.
const HINSTANCE HInstance = reinterpret_cast<HINSTANCE>(0x400000);

HWND AllocateHWnd(TWndMethod method) {
    return WindowSystem().AllocateWindow(
        [method = std::move(method)](UINT msg, WPARAM wParam, LPARAM lParam) {
            TMessage message{msg, wParam, lParam, 0};
            Host().Dispatch([&] { method(message); });
            return message.Result;
        });
}

void DeallocateHWnd(HWND wnd) {
    WindowSystem().DeallocateWindow(wnd);
}

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowSystem().Post(wnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowSystem().Send(wnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowSystem().DefaultProcedure(wnd, msg, wParam, lParam);
}

BOOL GetCursorPos(TPoint* point) {
    int x = 0;
    int y = 0;
    if (!point || !WindowSystem().CursorPosition(x, y)) return 0;
    *point = {x, y};
    return 1;
}

BOOL SetForegroundWindow(HWND wnd) {
    return WindowSystem().BringToForeground(wnd);
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    if (instance != HInstance || !name) return nullptr;
    return WindowSystem().ProgramIcon(name);
}
