// The window-message subset of Win32 that the units call: message windows with their window
// procedures, posting and sending messages, the pointer position, the foreground window, and
// icons from the program's own resources.
#pragma once

#include <functional>

#include "platform/backend/WindowCodes.h"
#include "platform/core/System.h"

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_COMMAND = backend::message::Command;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = backend::message::LeftButtonUp;
inline constexpr UINT WM_LBUTTONDBLCLK = backend::message::LeftButtonDoubleClick;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = backend::message::RightButtonUp;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = backend::message::MiddleButtonUp;
inline constexpr UINT WM_DPICHANGED = 0x02E0;
inline constexpr UINT WM_USER = 0x0400;

// One message as a window procedure sees it; the procedure sets Result.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using TWndMethod = std::function<void(TMessage& Message)>;

// A hidden window that only receives messages, handled by `method` on the GUI thread. An
// exception that leaves the method goes to the application object's error box.
HWND AllocateHWnd(TWndMethod method);
// Destroys the window; messages still waiting for it are dropped.
void DeallocateHWnd(HWND wnd);

// Queues a message; the message loop (or any nested loop: a modal dialog, an open menu)
// delivers it later. False when the window does not exist.
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Delivers a message at once and answers its result; 0 when the window does not exist.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// What a window does with a message it does not handle itself: nothing, answering 0.
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct TPoint {
    Integer X = 0;
    Integer Y = 0;
    bool operator==(const TPoint&) const = default;
};
using POINT = TPoint;

// The pointer position in screen coordinates.
BOOL GetCursorPos(TPoint* point);
// Brings a visible window to the front and gives it the keyboard; a window that was never
// shown (the application's own) stays as it is.
BOOL SetForegroundWindow(HWND wnd);

// The program's own module: the key under which its resources are found.
extern const HINSTANCE HInstance;

// The icon resource `name` of the module, or 0 when it has none. The handle is shared and lives
// as long as the program; loading the same name again gives the same handle.
HICON LoadIcon(HINSTANCE instance, const char* name);
