// Utility windows over a window class of their own, each carrying its procedure in its user
// data.
#include "platform/backends/win32/Win32NativeWindows.h"

#include <windows.h>

#include <memory>

#include "platform/backends/win32/Win32WindowClass.h"
#include "platform/os/win32/Win32Text.h"

namespace win32 {
namespace {
TWindowProcedure* ProcedureOf(HWND wnd) {
    return reinterpret_cast<TWindowProcedure*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

LRESULT CALLBACK Procedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (TWindowProcedure* procedure = ProcedureOf(wnd)) return (*procedure)(msg, wParam, lParam);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

const TWindowClass& UtilityClass() {
    static const TWindowClass windowClass(L"ZelmarUtilityWindow", Procedure);
    return windowClass;
}
}  // namespace

HWND CreateUtilityWindow(TWindowProcedure procedure) {
    const HWND wnd = UtilityClass().Create(WS_EX_TOOLWINDOW, WS_POPUP);
    if (!wnd) return nullptr;
    SetWindowLongPtrW(wnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new TWindowProcedure(std::move(procedure))));
    return wnd;
}

void DestroyUtilityWindow(HWND wnd) {
    if (!IsWindow(wnd) || GetClassLongPtrW(wnd, GCW_ATOM) != UtilityClass().Atom()) return;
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
