// Message windows, message delivery, the pointer, the foreground window and icons over Win32
// (the calls themselves in NativeWindows.cpp).
#include "platform/winapi/Windows.h"

#include "platform/backend/Host.h"
#include "platform/backends/win32/Win32NativeWindows.h"

const HINSTANCE HInstance = win32::ProgramInstance();

HWND AllocateHWnd(TWndMethod method) {
    return win32::CreateUtilityWindow(
        [method = std::move(method)](UINT msg, WPARAM wParam, LPARAM lParam) {
            TMessage message{msg, wParam, lParam, 0};
            Host().Dispatch([&] { method(message); });
            return message.Result;
        });
}

void DeallocateHWnd(HWND wnd) {
    win32::DestroyUtilityWindow(wnd);
}

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return win32::PostToWindow(wnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return win32::SendToWindow(wnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return win32::DefaultProcedure(wnd, msg, wParam, lParam);
}

BOOL GetCursorPos(TPoint* point) {
    int x = 0;
    int y = 0;
    if (!point || !win32::CursorPosition(x, y)) return 0;
    *point = {x, y};
    return 1;
}

BOOL SetForegroundWindow(HWND wnd) {
    return win32::BringToForeground(wnd);
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    if (!name) return nullptr;
    return win32::SharedIcon(instance, name);
}
