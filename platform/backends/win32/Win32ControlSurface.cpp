// The controls' windows on Windows: system windows over one registered window class, painted
// through GDI. The window keeps a pointer to its object in its user data; the object destroys
// the window, and messages that arrive while it does find no object any more.
#include "platform/backends/win32/Win32ControlSurface.h"

#include <windows.h>
#include <windowsx.h>

#include "platform/backends/win32/Win32GdiSurface.h"
#include "platform/backends/win32/Win32Screen.h"
#include "platform/backends/win32/Win32Toolkit.h"
#include "platform/backends/win32/Win32WindowClass.h"
#include "platform/os/win32/Win32Text.h"

namespace win32 {
namespace {
// Posted to run what CallLater queued.
constexpr UINT WM_CALL_LATER = WM_APP + 1;
// These are the style bits that SetFrame owns; it clears all of them before setting the ones the
// frame asks for.
constexpr LONG_PTR FrameStyles = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Messages sent while CreateWindow runs, before the constructor stores the object, also end up in
// DefWindowProcW.
LRESULT CALLBACK WindowProcedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* window = reinterpret_cast<TControlWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
        return window->Receive(message, wParam, lParam);
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

// Double clicks come as messages of their own.
const TWindowClass& ControlClass() {
    // Registered once, on first use, with the arrow cursor; every control window shares this
    // class.
    static const TWindowClass windowClass(L"ZelmarControl", WindowProcedure, CS_DBLCLKS,
                                          LoadCursorW(nullptr, IDC_ARROW));
    return windowClass;
}

// The object of one of these windows; nullptr for another window or one whose object is gone.
TControlWindow* ObjectOf(HWND wnd) {
    // Checking the window procedure first keeps the user data of windows of other classes from
    // being taken as an object.
    if (GetWindowLongPtrW(wnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(WindowProcedure)) {
        return nullptr;
    }
    return reinterpret_cast<TControlWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

TBox BoxOf(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Where no work area is known, the screen's lengths are the window's own.
TScreenArea ScreenFor(int dpi) {
    return PrimaryWorkArea().value_or(TScreenArea{TScale(dpi), TBox{}});
}

TKeys KeysOf(WPARAM wParam) {
    TKeys keys;
    keys.shift = (wParam & MK_SHIFT) != 0;
    keys.control = (wParam & MK_CONTROL) != 0;
    // Alt is not among the mouse message's key flags, so its state is read from the keyboard; a
    // negative value means the key is down.
    keys.alt = GetKeyState(VK_MENU) < 0;
    keys.left = (wParam & MK_LBUTTON) != 0;
    keys.right = (wParam & MK_RBUTTON) != 0;
    keys.middle = (wParam & MK_MBUTTON) != 0;
    return keys;
}
}  // namespace

TControlWindow::TControlWindow(TWindowEvents& events) : events_(events) {
    // The window starts as a hidden popup without a parent; SetParent can turn it into a child
    // later.
    wnd_ = ControlClass().Create(0, WS_POPUP | WS_CLIPCHILDREN);
    // The pointer is stored right after creation, so WindowProcedure finds the object for every
    // message from here on.
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    dpi_ = WindowDpi(wnd_);
}

TControlWindow::~TControlWindow() {
    // Cleared first, so the messages that destruction sends reach DefWindowProcW rather than an
    // object that is being torn down.
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
    DestroyWindow(wnd_);
}

bool TControlWindow::TopLevel() const {
    return (GetWindowLongPtrW(wnd_, GWL_STYLE) & WS_CHILD) == 0;
}

void TControlWindow::SetStyle(long style) {
    SetWindowLongPtrW(wnd_, GWL_STYLE, style);
    // The frame is drawn and measured anew only when told.
    SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TControlWindow::SetParent(HWND parent) {
    const LONG_PTR style = GetWindowLongPtrW(wnd_, GWL_STYLE);
    // Only visibility survives the change; the frame bits set by SetFrame are dropped.
    const LONG_PTR kept = style & WS_VISIBLE;
    // A child window has no frame; a window that leaves its parent starts again without one.
    if (parent) {
        SetWindowLongPtrW(wnd_, GWL_STYLE, kept | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    } else {
        SetWindowLongPtrW(wnd_, GWL_STYLE, kept | WS_POPUP | WS_CLIPCHILDREN);
    }
    ::SetParent(wnd_, parent);
    // Writes the style again so the frame is redrawn and measured after the parent change.
    SetStyle(static_cast<long>(GetWindowLongPtrW(wnd_, GWL_STYLE)));
    // A child takes its scale from its root, so the DPI is refreshed only when the window becomes
    // top level again.
    if (!parent) dpi_ = WindowDpi(wnd_);
}

void TControlWindow::Place(int left, int top, int width, int height) {
    // bounds_ is kept in lengths, and its pixels are worked out anew each time, because the scale
    // may have changed.
    bounds_ = {left, top, width, height};
    PlaceAgain();
}

TScale TControlWindow::Scale() const {
    // A child uses its root's DPI: the stored one if the root is a control window, otherwise the
    // system's answer for that window.
    if (TopLevel()) return TScale(dpi_);
    const HWND root = GetAncestor(wnd_, GA_ROOT);
    if (const TControlWindow* top = ObjectOf(root)) return TScale(top->dpi_);
    return TScale(WindowDpi(root));
}

void TControlWindow::PlaceAgain() {
    if (TopLevel()) return PlaceTopLevel();
    // Edge by edge, so that neighbours keep touching.
    const TScale scale = Scale();
    const int left = scale.Pixels(bounds_.left);
    const int top = scale.Pixels(bounds_.top);
    // The width is the difference of the converted edges, not the converted width, so a control
    // that ends where the next one begins shares that pixel edge exactly.
    SetWindowPos(wnd_, nullptr, left, top, scale.Pixels(bounds_.left + bounds_.width) - left,
                 scale.Pixels(bounds_.top + bounds_.height) - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControlWindow::PlaceTopLevel() {
    const TScreenArea screen = ScreenFor(dpi_);
    // This is the DPI before placing. SetWindowPos can bring WM_DPICHANGED, which updates dpi_
    // through DpiChanged.
    const int dpi = dpi_;
    const auto place = [&] {
        placedBounds_ = bounds_;
        // The pixels are computed from dpi_ on each call, so the second call uses the new DPI.
        placedPixels_ = ToScreen(bounds_, TScale(dpi_), screen);
        // While placing_ is set, DpiChanged only records the DPI instead of applying the system's
        // suggested rectangle.
        placing_ = true;
        SetWindowPos(wnd_, nullptr, placedPixels_.left, placedPixels_.top,
                     placedPixels_.right - placedPixels_.left,
                     placedPixels_.bottom - placedPixels_.top, SWP_NOZORDER | SWP_NOACTIVATE);
        placing_ = false;
    };
    place();
    // Moved onto a monitor of another DPI: the size it is to have there, once (a window on the
    // border of two monitors must not go back and forth).
    if (dpi_ != dpi) {
        place();
        Rescaled();
    }
}

void TControlWindow::DpiChanged(int dpi, const TBox& suggested) {
    dpi_ = dpi;
    if (placing_) return;  // the place being given is worked out again at the new scale
    const TScale scale(dpi_);
    // Keeps the system's suggested top-left corner but sizes the window from its own lengths at
    // the new DPI.
    SetWindowPos(wnd_, nullptr, suggested.left, suggested.top, scale.Pixels(bounds_.width),
                 scale.Pixels(bounds_.height), SWP_NOZORDER | SWP_NOACTIVATE);
    Rescaled();
}

void TControlWindow::Rescaled() {
    EnumChildWindows(
        wnd_,
        [](HWND child, LPARAM) {
            // EnumChildWindows visits all descendants, not only direct children; windows without a
            // control object are skipped.
            if (TControlWindow* window = ObjectOf(child)) window->PlaceAgain();
            return TRUE;
        },
        0);
    RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

TBounds TControlWindow::PlacedBounds() const {
    RECT r;
    GetWindowRect(wnd_, &r);
    const TBox pixels = BoxOf(r);
    // If the window is still where this code put it, the lengths asked for are returned exactly,
    // with no rounding from converting pixels back.
    if (pixels == placedPixels_) return placedBounds_;
    return FromScreen(pixels, TScale(dpi_), ScreenFor(dpi_));
}

void TControlWindow::SetShowing(bool showing) {
    // Children are shown without being activated (SW_SHOWNA); top-level windows are shown and
    // activated.
    ShowWindow(wnd_, showing ? (TopLevel() ? SW_SHOW : SW_SHOWNA) : SW_HIDE);
}

bool TControlWindow::Showing() const {
    return IsWindowVisible(wnd_) != 0;
}

void TControlWindow::Invalidate() {
    InvalidateRect(wnd_, nullptr, FALSE);
}

void TControlWindow::Repaint() {
    // RDW_UPDATENOW paints before returning, unlike Invalidate.
    RedrawWindow(wnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TControlWindow::BringToFront() {
    SetWindowPos(wnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (TopLevel() && Showing()) SetForegroundWindow(wnd_);
}

void TControlWindow::SetCaption(const std::wstring& caption) {
    SetWindowTextW(wnd_, caption.c_str());
}

void TControlWindow::SetFrame(bool titleBar, bool closeButton, bool minimizeButton,
                              bool maximizeButton) {
    LONG_PTR style = GetWindowLongPtrW(wnd_, GWL_STYLE) & ~(FrameStyles | WS_POPUP);
    if (titleBar) {
        style |= WS_CAPTION;
        if (closeButton) style |= WS_SYSMENU;
        // Minimize and maximize boxes need the system menu, so they appear only together with a
        // close button.
        if (closeButton && minimizeButton) style |= WS_MINIMIZEBOX;
        if (closeButton && maximizeButton) style |= WS_MAXIMIZEBOX;
    } else {
        style |= WS_POPUP;
    }
    SetStyle(static_cast<long>(style));
}

void TControlWindow::SkipTaskbar() {
    const LONG_PTR exStyle = GetWindowLongPtrW(wnd_, GWL_EXSTYLE);
    // WS_EX_APPWINDOW would force a taskbar button, so it is cleared while the tool-window bit is
    // set.
    SetWindowLongPtrW(wnd_, GWL_EXSTYLE, (exStyle | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

void TControlWindow::CallLater(std::function<void()> f) {
    later_.push_back(std::move(f));
    // One message is posted per queued call, so each WM_CALL_LATER runs exactly one call, in the
    // order the calls were queued.
    PostMessageW(wnd_, WM_CALL_LATER, 0, 0);
}

LRESULT TControlWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    // The mouse in lengths: the unit under the pixel it is at.
    const auto x = [&] { return Scale().LengthAt(GET_X_LPARAM(lParam)); };
    const auto y = [&] { return Scale().LengthAt(GET_Y_LPARAM(lParam)); };
    // A press captures the mouse, so that its release comes here wherever it happens.
    const auto press = [&](TButton button, bool second) {
        // Counts held buttons so the first press takes capture and the last release gives it up.
        // For example, press left, press right, release left: capture stays until right is
        // released.
        if (buttonsHeld_++ == 0) SetCapture(wnd_);
        events_.Pressed(button, KeysOf(wParam), x(), y(), second);
        return 0;
    };
    const auto release = [&](TButton button) {
        // A release with no press counted, such as after capture was lost, is still reported but
        // does not release capture.
        if (buttonsHeld_ > 0 && --buttonsHeld_ == 0) ReleaseCapture();
        events_.Released(button, KeysOf(wParam), x(), y());
        return 0;
    };
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(wnd_, &paint);
            RECT client;
            GetClientRect(wnd_, &client);
            // The paint gets both the lengths and the client area's pixels, so it can convert
            // between them.
            events_.Paint(dc, TAreaScale(Scale(), bounds_.width, bounds_.height, client.right,
                                         client.bottom));
            EndPaint(wnd_, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole area
        case WM_LBUTTONDOWN:
            return press(TButton::Left, false);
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
        case WM_CAPTURECHANGED:
            // Once capture has moved elsewhere, the count restarts from zero.
            buttonsHeld_ = 0;
            return 0;
        case WM_MOUSEMOVE:
            events_.Moved(KeysOf(wParam), x(), y());
            return 0;
        case WM_CLOSE:
            events_.CloseRequested();  // the control decides; the window stays
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            // Only moves and resizes matter; a change of z-order or visibility alone is ignored.
            const bool placed = (pos->flags & SWP_NOMOVE) == 0 || (pos->flags & SWP_NOSIZE) == 0;
            if (placed && TopLevel()) {
                // Top-level bounds follow what the system did, so a later PlaceAgain keeps the new
                // place.
                bounds_ = PlacedBounds();
                if (Showing()) {
                    events_.PlacedBySystem(bounds_.left, bounds_.top, bounds_.width,
                                           bounds_.height);
                }
            }
            // Passed on so that the default processing still sends WM_MOVE and WM_SIZE.
            return DefWindowProcW(wnd_, message, wParam, lParam);
        }
        case WM_DPICHANGED:
            // The new DPI is in the low word of wParam, and lParam points to the suggested
            // rectangle. Children follow their root instead.
            if (TopLevel()) DpiChanged(LOWORD(wParam), BoxOf(*reinterpret_cast<RECT*>(lParam)));
            return 0;
        case WM_CALL_LATER: {
            if (later_.empty()) return 0;
            // The call is taken off the queue before it runs, so it can queue more calls or
            // destroy this object without the queue being touched afterwards.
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
    // ShowWindow returns whether the window was visible before; ShowWindowAsync returns only
    // whether the change was started.
    return later ? ShowWindowAsync(wnd, command) != 0 : ShowWindow(wnd, command) != 0;
}

Integer ExtendedStyle(HWND wnd) {
    return static_cast<Integer>(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
}

Integer SetExtendedStyle(HWND wnd, Integer style) {
    // An unknown handle gives 0 and changes nothing; otherwise the previous extended style is
    // returned.
    if (!IsWindow(wnd)) return 0;
    return static_cast<Integer>(SetWindowLongPtrW(wnd, GWL_EXSTYLE, style));
}
}  // namespace win32

// The control surface over the window: the window's reports in the terms of every backend.
namespace {
// Middle is returned for Middle and for any value outside the three listed.
TMouseButton ButtonOf(win32::TButton button) {
    switch (button) {
        case win32::TButton::Left:
            return mbLeft;
        case win32::TButton::Right:
            return mbRight;
        case win32::TButton::Middle:
            break;
    }
    return mbMiddle;
}

TShiftState ShiftOf(const win32::TKeys& keys) {
    TShiftState shift;
    if (keys.shift) shift.Include(ssShift);
    if (keys.control) shift.Include(ssCtrl);
    if (keys.alt) shift.Include(ssAlt);
    if (keys.left) shift.Include(ssLeft);
    if (keys.right) shift.Include(ssRight);
    if (keys.middle) shift.Include(ssMiddle);
    return shift;
}

// It is the backend-neutral surface for callers and, privately, the receiver of the events of the
// window it owns.
class TWindowSurface : public TControlSurface, private win32::TWindowEvents {
  public:
    // The window is built with this object as its event receiver, so it can report from the start.
    explicit TWindowSurface(TSurfaceEvents& events) : TControlSurface(events), window_(*this) {}

    void SetShowing(bool showing) override { window_.SetShowing(showing); }
    bool Showing() const override { return window_.Showing(); }
    void Invalidate() override { window_.Invalidate(); }
    void Repaint() override { window_.Repaint(); }
    void BringToFront() override { window_.BringToFront(); }
    void SetCaption(const AnsiString& caption) override { window_.SetCaption(ToWide(caption)); }
    void SetFrame(const TWindowFrame& frame) override {
        window_.SetFrame(frame.TitleBar, frame.CloseButton, frame.MinimizeButton,
                         frame.MaximizeButton);
    }
    void SkipTaskbar() override { window_.SkipTaskbar(); }
    void CallLater(std::function<void()> f) override { window_.CallLater(std::move(f)); }
    HWND Handle() override { return window_.Handle(); }

  protected:
    void Reparent(TControlSurface* parent) override {
        window_.SetParent(parent ? parent->Handle() : nullptr);
    }
    void Place(int left, int top, int width, int height) override {
        window_.Place(left, top, width, height);
    }

  private:
    void Paint(HDC dc, const win32::TAreaScale& area) override {
        // The GDI surface exists only for this paint and wraps the device context from BeginPaint.
        TGdiSurface surface(dc, area);
        TControlSurface::Paint(surface);
    }
    void Pressed(win32::TButton button, win32::TKeys keys, int x, int y, bool second) override {
        MousePressed(ButtonOf(button), ShiftOf(keys), x, y, second);
    }
    void Moved(win32::TKeys keys, int x, int y) override { MouseMoved(ShiftOf(keys), x, y); }
    void Released(win32::TButton button, win32::TKeys keys, int x, int y) override {
        MouseReleased(ButtonOf(button), ShiftOf(keys), x, y);
    }
    void CloseRequested() override { TControlSurface::CloseRequested(); }
    void PlacedBySystem(int left, int top, int width, int height) override {
        MovedByWindowSystem(left, top, width, height);
    }

    // This member is destroyed with the surface, and its destructor destroys the system window.
    win32::TControlWindow window_;
};
}  // namespace

std::unique_ptr<TControlSurface> TWin32Toolkit::MakeControlSurface(TSurfaceEvents& events) {
    return std::make_unique<TWindowSurface>(events);
}
