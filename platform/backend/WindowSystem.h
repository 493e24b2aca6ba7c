// The desktop's windows by handle: windows that only take messages and the delivery of their
// messages, the pointer, the foreground window, window states and the program's icons. The
// layer's Win32-named calls (winapi/Windows.h, WinUser.h) forward here; the one place that picks
// the backends installs it before the program starts.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Seam.h"
#include "platform/core/System.h"

class TWindowSystem {
  public:
    // Handles one message of a message window and answers its result.
    using TProcedure = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

    virtual ~TWindowSystem() = default;

    // A hidden window that only receives messages, each handed to `procedure` on the GUI thread.
    virtual HWND AllocateWindow(TProcedure procedure) = 0;
    // Destroys a window of AllocateWindow, dropping the messages still waiting for it; any other
    // handle stays as it is.
    virtual void DeallocateWindow(HWND wnd) = 0;
    // As PostMessage, SendMessage and DefWindowProc.
    virtual BOOL Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT Send(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT DefaultProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    // The pointer in screen coordinates.
    virtual BOOL CursorPosition(int& x, int& y) = 0;
    virtual BOOL BringToForeground(HWND wnd) = 0;

    // As ShowWindow, now or from the message loop (ShowWindowAsync).
    virtual BOOL Show(HWND wnd, int cmdShow) = 0;
    virtual BOOL ShowLater(HWND wnd, int cmdShow) = 0;
    // The extended style (GWL_EXSTYLE); setting it answers the previous one.
    virtual Integer ExtendedStyle(HWND wnd) = 0;
    virtual Integer SetExtendedStyle(HWND wnd, Integer style) = 0;

    // The program's icon resource `name`, shared for the life of the program; 0 for none.
    virtual HICON ProgramIcon(const AnsiString& name) = 0;
};

TSeam<std::unique_ptr<TWindowSystem>>& WindowSystemSeam();
// The installed window system; throws when there is none.
TWindowSystem& WindowSystem();
