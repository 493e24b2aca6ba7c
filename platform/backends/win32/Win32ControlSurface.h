// The system window behind a control: one window class for every control, a top-level popup or
// frame window until it gets a parent, a child window after. It reports painting, the mouse, the
// close button and the window system's moves to its events; text is wide.
// Its place and everything it reports are in lengths (see Scale.h): the window shows them at the
// DPI of the monitor its top-level window is on, and follows that window to a monitor of
// another DPI.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/backends/win32/Win32Scale.h"
#include "platform/core/System.h"

namespace win32 {
enum class TButton { Left, Right, Middle };

// The keys and buttons held during a mouse event.
struct TKeys {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
};

// What the window reports. Coordinates are the client area's; a move by the window system gives
// the window's outer rectangle on the screen. A paint comes with the scale of the window's area.
class TWindowEvents {
  public:
    virtual ~TWindowEvents() = default;
    virtual void Paint(HDC dc, const TAreaScale& area) = 0;
    virtual void Pressed(TButton button, TKeys keys, int x, int y, bool second) = 0;
    virtual void Moved(TKeys keys, int x, int y) = 0;
    virtual void Released(TButton button, TKeys keys, int x, int y) = 0;
    virtual void CloseRequested() = 0;
    virtual void PlacedBySystem(int left, int top, int width, int height) = 0;
};

class TControlWindow {
  public:
    // Hidden and top-level, without a frame.
    explicit TControlWindow(TWindowEvents& events);
    ~TControlWindow();
    TControlWindow(const TControlWindow&) = delete;
    TControlWindow& operator=(const TControlWindow&) = delete;

    HWND Handle() const { return wnd_; }
    // Into `parent`'s client area as a child window; a top-level window again for none.
    void SetParent(HWND parent);
    // The outer rectangle: in the parent's client area, on the screen for a top-level window.
    void Place(int left, int top, int width, int height);
    // The scale the window shows at: its top-level window's.
    TScale Scale() const;
    void SetShowing(bool showing);
    // Shown, and so are the windows it sits in.
    bool Showing() const;
    void Invalidate();
    void Repaint();
    void BringToFront();
    void SetCaption(const std::wstring& caption);
    // A top-level window's frame: a title bar with the buttons asked for, or none at all.
    void SetFrame(bool titleBar, bool closeButton, bool minimizeButton, bool maximizeButton);
    void SkipTaskbar();
    // Runs `f` from the message loop once the messages being handled are done; never once the
    // window is destroyed.
    void CallLater(std::function<void()> f);

    // The window procedure's work for this window.
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    bool TopLevel() const;
    void SetStyle(long style);
    // Places the window at its bounds again, at the scale it now has.
    void PlaceAgain();
    void PlaceTopLevel();
    // A top-level window at another DPI: the new scale, the place where the system suggests,
    // and every window inside placed anew and painted.
    void DpiChanged(int dpi, const TBox& suggested);
    void Rescaled();
    // The rectangle in lengths of the window as the system placed it.
    TBounds PlacedBounds() const;

    TWindowEvents& events_;
    HWND wnd_ = nullptr;
    std::deque<std::function<void()>> later_;
    int buttonsHeld_ = 0;
    TBounds bounds_;
    int dpi_ = DesignDpi;  // a top-level window's
    bool placing_ = false;
    // The last place given to a top-level window, in pixels and in lengths: the system reports it
    // back in pixels, which give those very lengths again.
    TBox placedPixels_;
    TBounds placedBounds_;
};
// Any window of the program by its handle: shows (`command` as ShowWindow takes it) or hides it
// now or from its message loop, answering whether it was visible; its extended style.
bool ShowByHandle(HWND wnd, int command, bool later);
Integer ExtendedStyle(HWND wnd);
// Answers the previous style; 0 for a handle that names no window.
Integer SetExtendedStyle(HWND wnd, Integer style);
}  // namespace win32
