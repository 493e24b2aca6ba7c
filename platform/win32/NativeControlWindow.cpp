// Control windows over one registered window class. The window keeps a pointer to its object
// in its user data; the object destroys the window, and messages that arrive while it does find
// no object any more.
#include "platform/win32/NativeControlWindow.h"

#include <windows.h>
#include <windowsx.h>

namespace win32 {
namespace {
// Every TControlWindow is created from this one class.
constexpr wchar_t ClassName[] = L"ZelmarControl";
// Posted to run what CallLater queued.
constexpr UINT WM_CALL_LATER = WM_APP + 1;
// The bits SetFrame clears before setting the ones it is asked for.
constexpr LONG_PTR FrameStyles = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Messages that come before the constructor stores the object pointer, such as those sent inside
// CreateWindowExW, or after the destructor clears it, go to DefWindowProcW.
LRESULT CALLBACK WindowProcedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* window = reinterpret_cast<TControlWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
        return window->Receive(message, wParam, lParam);
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

// The static's initialiser runs once per process; a failed registration is not tried again.
void RegisterClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        // Double clicks come as messages of their own; the control paints its whole area, so
        // the class has no background brush.
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = WindowProcedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        cls.lpszClassName = ClassName;
        return RegisterClassExW(&cls) != 0;
    }();
    (void)registered;
}

// Shift, control and the buttons come from the message's MK_ flags. Alt has no such flag, so it is
// read from GetKeyState, where a negative value means the key is down.
TKeys KeysOf(WPARAM wParam) {
    TKeys keys;
    keys.shift = (wParam & MK_SHIFT) != 0;
    keys.control = (wParam & MK_CONTROL) != 0;
    keys.alt = GetKeyState(VK_MENU) < 0;
    keys.left = (wParam & MK_LBUTTON) != 0;
    keys.right = (wParam & MK_RBUTTON) != 0;
    keys.middle = (wParam & MK_MBUTTON) != 0;
    return keys;
}
}  // namespace

// The window starts as a hidden, zero-sized, ownerless popup. The pointer is stored only after
// creation returns.
TControlWindow::TControlWindow(TWindowEvents& events) : events_(events) {
    RegisterClassOnce();
    wnd_ = CreateWindowExW(0, ClassName, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The pointer is cleared before DestroyWindow, so the messages it sends reach DefWindowProcW and
// not this object.
TControlWindow::~TControlWindow() {
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
    DestroyWindow(wnd_);
}

bool TControlWindow::TopLevel() const {
    return (GetWindowLongPtrW(wnd_, GWL_STYLE) & WS_CHILD) == 0;
}

// Replaces the whole style word, not only some bits.
void TControlWindow::SetStyle(long style) {
    SetWindowLongPtrW(wnd_, GWL_STYLE, style);
    // The frame is drawn and measured anew only when told.
    SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Of the old style only WS_VISIBLE is kept. For example, a visible captioned window given a parent
// becomes WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN.
void TControlWindow::SetParent(HWND parent) {
    const LONG_PTR style = GetWindowLongPtrW(wnd_, GWL_STYLE);
    const LONG_PTR kept = style & WS_VISIBLE;
    // A child window has no frame; a window that leaves its parent starts again without one.
    if (parent) {
        SetWindowLongPtrW(wnd_, GWL_STYLE, kept | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    } else {
        SetWindowLongPtrW(wnd_, GWL_STYLE, kept | WS_POPUP | WS_CLIPCHILDREN);
    }
    ::SetParent(wnd_, parent);
    // Re-applies the style just set so that SetStyle's SWP_FRAMECHANGED recomputes the frame after
    // the parent change.
    SetStyle(static_cast<long>(GetWindowLongPtrW(wnd_, GWL_STYLE)));
}

void TControlWindow::Place(int left, int top, int width, int height) {
    SetWindowPos(wnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A top-level window is shown and activated; a child is shown without taking activation.
void TControlWindow::SetShowing(bool showing) {
    ShowWindow(wnd_, showing ? (TopLevel() ? SW_SHOW : SW_SHOWNA) : SW_HIDE);
}

bool TControlWindow::Showing() const {
    return IsWindowVisible(wnd_) != 0;
}

// FALSE asks for no erase; the paint comes later, when the loop delivers WM_PAINT.
void TControlWindow::Invalidate() {
    InvalidateRect(wnd_, nullptr, FALSE);
}

// RDW_UPDATENOW paints before the call returns.
void TControlWindow::Repaint() {
    RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TControlWindow::BringToFront() {
    SetWindowPos(wnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Only a visible top-level window is made the foreground window; a child is only raised among
    // its siblings.
    if (TopLevel() && Showing()) SetForegroundWindow(wnd_);
}

void TControlWindow::SetCaption(const std::wstring& caption) {
    SetWindowTextW(wnd_, caption.c_str());
}

// Buttons are set only with the close button, the system menu. For example, titleBar with
// minimizeButton but no closeButton gives WS_CAPTION alone. Without titleBar the window is a
// frameless popup and all buttons are ignored.
void TControlWindow::SetFrame(bool titleBar, bool closeButton, bool minimizeButton,
                              bool maximizeButton) {
    LONG_PTR style = GetWindowLongPtrW(wnd_, GWL_STYLE) & ~(FrameStyles | WS_POPUP);
    if (titleBar) {
        style |= WS_CAPTION;
        if (closeButton) style |= WS_SYSMENU;
        if (closeButton && minimizeButton) style |= WS_MINIMIZEBOX;
        if (closeButton && maximizeButton) style |= WS_MAXIMIZEBOX;
    } else {
        style |= WS_POPUP;
    }
    SetStyle(static_cast<long>(style));
}

void TControlWindow::SkipTaskbar() {
    const LONG_PTR exStyle = GetWindowLongPtrW(wnd_, GWL_EXSTYLE);
    // WS_EX_APPWINDOW is removed as well, since it would give the window a taskbar button despite
    // WS_EX_TOOLWINDOW.
    SetWindowLongPtrW(wnd_, GWL_EXSTYLE, (exStyle | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

// One posted message per call, and each message runs the oldest queued function, so calls run in
// the order queued.
void TControlWindow::CallLater(std::function<void()> f) {
    later_.push_back(std::move(f));
    PostMessageW(wnd_, WM_CALL_LATER, 0, 0);
}

LRESULT TControlWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a captured mouse left of or above the window
    // gives negative coordinates.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    // A press captures the mouse, so that its release comes here wherever it happens.
    const auto press = [&](TButton button, bool second) {
        // Only the first held button captures. For example, left down (0 to 1, capture), right
        // down (2), left up (1), right up (0, release).
        if (buttonsHeld_++ == 0) SetCapture(wnd_);
        events_.Pressed(button, KeysOf(wParam), x, y, second);
        return 0;
    };
    const auto release = [&](TButton button) {
        // The guard keeps the count from going below zero for a release that follows a lost
        // capture.
        if (buttonsHeld_ > 0 && --buttonsHeld_ == 0) ReleaseCapture();
        events_.Released(button, KeysOf(wParam), x, y);
        return 0;
    };
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(wnd_, &paint);
            events_.Paint(dc);
            // EndPaint must follow BeginPaint; BeginPaint validates the area, or WM_PAINT would
            // keep coming.
            EndPaint(wnd_, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole area
        case WM_LBUTTONDOWN:
            return press(TButton::Left, false);
        // With CS_DBLCLKS, this message replaces the second press of a double click, so it is
        // passed on as a press with second set.
        case WM_LBUTTONDBLCLK:
            return press(TButton::Left, true);
        case WM_RBUTTONDOWN:
            return press(TButton::Right, false);
        case WM_RBUTTONDBLCLK:
            return press(TButton::Right, true);
        case WM_MBUTTONDOWN:
            return press(TButton::Middle, false);
        case WM_MBUTTONDBLCLK:
            return press(TButton::Middle, true);
        case WM_LBUTTONUP:
            return release(TButton::Left);
        case WM_RBUTTONUP:
            return release(TButton::Right);
        case WM_MBUTTONUP:
            return release(TButton::Middle);
        // Capture taken by another window drops every held button, so the next press captures
        // again.
        case WM_CAPTURECHANGED:
            buttonsHeld_ = 0;
            return 0;
        case WM_MOUSEMOVE:
            events_.Moved(KeysOf(wParam), x, y);
            return 0;
        case WM_CLOSE:
            // Not passed to DefWindowProcW, which would destroy the window.
            events_.CloseRequested();  // the control decides; the window stays
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            const bool placed = (pos->flags & SWP_NOMOVE) == 0 || (pos->flags & SWP_NOSIZE) == 0;
            // Only moves or resizes of a visible top-level window are reported. The message still
            // goes to DefWindowProcW, which sends WM_MOVE and WM_SIZE.
            if (placed && TopLevel() && Showing()) {
                RECT r;
                GetWindowRect(wnd_, &r);
                events_.PlacedBySystem(r.left, r.top, r.right - r.left, r.bottom - r.top);
            }
            return DefWindowProcW(wnd_, message, wParam, lParam);
        }
        case WM_CALL_LATER: {
            if (later_.empty()) return 0;
            // The function is taken off the queue before it runs, so nothing touches this object
            // after f() returns.
            const std::function<void()> f = std::move(later_.front());
            later_.pop_front();
            f();  // may destroy this window and its object
            return 0;
        }
        default:
            return DefWindowProcW(wnd_, message, wParam, lParam);
    }
}

bool ShowByHandle(HWND wnd, int command, bool later) {
    // With later, the request is posted to the window's thread and not waited for.
    return later ? ShowWindowAsync(wnd, command) != 0 : ShowWindow(wnd, command) != 0;
}

Integer ExtendedStyle(HWND wnd) {
    return static_cast<Integer>(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
}

Integer SetExtendedStyle(HWND wnd, Integer style) {
    // A handle that is no window gives 0 and changes nothing; otherwise the previous extended
    // style is returned.
    if (!IsWindow(wnd)) return 0;
    return static_cast<Integer>(SetWindowLongPtrW(wnd, GWL_EXSTYLE, style));
}
}  // namespace win32
