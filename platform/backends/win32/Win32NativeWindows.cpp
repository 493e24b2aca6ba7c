// Utility windows over a window class of their own, each carrying its procedure in its user
// data.
#include "platform/backends/win32/Win32NativeWindows.h"

#include <windows.h>

#include <memory>

#include "platform/os/win32/Win32Text.h"

namespace win32 {
namespace {
constexpr const wchar_t* className = L"ZelmarUtilityWindow";

TWindowProcedure* ProcedureOf(HWND wnd) {
    return reinterpret_cast<TWindowProcedure*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (TWindowProcedure* procedure = ProcedureOf(wnd)) return (*procedure)(msg, wParam, lParam);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

ATOM RegisterOnce() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}
}  // namespace

HWND CreateUtilityWindow(TWindowProcedure procedure) {
    RegisterOnce();
    const HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 0, 0,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!wnd) return nullptr;
    SetWindowLongPtrW(wnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new TWindowProcedure(std::move(procedure))));
    return wnd;
}

void DestroyUtilityWindow(HWND wnd) {
    if (!IsWindow(wnd) || GetClassLongPtrW(wnd, GCW_ATOM) != RegisterOnce()) return;
    // The procedure hears nothing of the destruction: its owner may be half gone already.
    // DestroyWindow also drops the messages still queued for the window.
    std::unique_ptr<TWindowProcedure> procedure(ProcedureOf(wnd));
    SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    DestroyWindow(wnd);
}

BOOL PostToWindow(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(wnd, msg, wParam, lParam);
}

LRESULT SendToWindow(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(wnd, msg, wParam, lParam);
}

LRESULT DefaultProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

BOOL CursorPosition(int& x, int& y) {
    POINT point;
    if (!GetCursorPos(&point)) return FALSE;
    x = point.x;
    y = point.y;
    return TRUE;
}

BOOL BringToForeground(HWND wnd) {
    return SetForegroundWindow(wnd);
}

HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

HICON SharedIcon(HINSTANCE instance, const AnsiString& name) {
    return LoadIconW(instance, ToWide(name).c_str());
}

}  // namespace win32
