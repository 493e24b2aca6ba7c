// Utility windows over a window class of their own, each carrying its procedure in its user
// data; the system's own calls for the rest, except that the application's window, which stands
// behind the program and not on the screen, is never shown.
#include "platform/backends/win32/Win32Windows.h"

#include <windows.h>

#include <memory>

#include "platform/backend/Host.h"
#include "platform/backends/win32/Win32ControlSurface.h"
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

HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

HICON SharedIcon(HINSTANCE instance, const AnsiString& name) {
    return LoadIconW(instance, ToWide(name).c_str());
}

}  // namespace win32

namespace {
class TWin32WindowSystem : public TWindowSystem {
  public:
    HWND AllocateWindow(TProcedure procedure) override {
        return win32::CreateUtilityWindow(std::move(procedure));
    }
    void DeallocateWindow(HWND wnd) override { win32::DestroyUtilityWindow(wnd); }
    BOOL Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        return PostMessageW(wnd, msg, wParam, lParam);
    }
    LRESULT Send(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        return SendMessageW(wnd, msg, wParam, lParam);
    }
    LRESULT DefaultProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        return DefWindowProcW(wnd, msg, wParam, lParam);
    }

    BOOL CursorPosition(int& x, int& y) override {
        POINT point;
        if (!GetCursorPos(&point)) return FALSE;
        x = point.x;
        y = point.y;
        return TRUE;
    }
    BOOL BringToForeground(HWND wnd) override { return SetForegroundWindow(wnd); }

    BOOL Show(HWND wnd, int cmdShow) override {
        if (cmdShow != SW_HIDE && wnd == Host().Handle()) return FALSE;
        return win32::ShowByHandle(wnd, cmdShow, false);
    }
    BOOL ShowLater(HWND wnd, int cmdShow) override {
        if (cmdShow != SW_HIDE && wnd == Host().Handle()) return TRUE;
        return win32::ShowByHandle(wnd, cmdShow, true);
    }
    Integer ExtendedStyle(HWND wnd) override { return win32::ExtendedStyle(wnd); }
    Integer SetExtendedStyle(HWND wnd, Integer style) override {
        return win32::SetExtendedStyle(wnd, style);
    }

    HICON ProgramIcon(const AnsiString& name) override {
        return win32::SharedIcon(win32::ProgramInstance(), name);
    }
};
}  // namespace

std::unique_ptr<TWindowSystem> MakeWin32WindowSystem() {
    return std::make_unique<TWin32WindowSystem>();
}
