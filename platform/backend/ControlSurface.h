// The window behind a control, as the backend makes it: what the control asks of it (parent,
// bounds, showing, painting, the frame of a form) and what the window reports back (painting, the
// mouse, a close request, a move by the window system). The reports take the same steps on every
// backend, so they are made here (ControlSurface.cpp) and reach the control as its events.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend/Drawing.h"
#include "platform/core/Classes.h"

class TDrawingSurface;

// What a control hears of its window, in its client coordinates (the screen's for a window
// moved). The controls implement it; each call is a dispatch boundary of their own.
class TSurfaceEvents {
  public:
    virtual ~TSurfaceEvents() = default;
    // The control's size: a release inside it clicks.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Paint(TDrawingSurface& surface) = 0;
    virtual void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) = 0;
    virtual void MouseMove(TShiftState shift, int X, int Y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) = 0;
    virtual void Click() = 0;
    virtual void DblClick() = 0;
    virtual void CloseRequested() = 0;
    virtual void BoundsFromWindow(int left, int top, int width, int height) = 0;
};

// The frame of a top-level window: without a title bar the window has no buttons either.
struct TWindowFrame {
    bool TitleBar = true;
    bool CloseButton = true;
    bool MinimizeButton = true;
    bool MaximizeButton = true;
    bool operator==(const TWindowFrame&) const = default;
};

class TControlSurface {
  public:
    explicit TControlSurface(TSurfaceEvents& events);
    virtual ~TControlSurface();
    TControlSurface(const TControlSurface&) = delete;
    TControlSurface& operator=(const TControlSurface&) = delete;

    // Into the parent's window, or a top-level window of its own for none (as it starts).
    void SetParent(TControlSurface* parent);
    // In the parent's client coordinates, on the screen for a top-level window. A top-level
    // window's move is reported back later by the window system; reports in between that do not
    // match it are stale and left out.
    void SetBounds(int left, int top, int width, int height);

    virtual void SetShowing(bool showing) = 0;
    virtual bool Showing() const = 0;
    // A paint later; Repaint paints now.
    virtual void Invalidate() = 0;
    virtual void Repaint() = 0;
    // Above its siblings; a visible top-level window is activated too.
    virtual void BringToFront() = 0;
    // The title of a top-level window.
    virtual void SetCaption(const AnsiString& caption) = 0;
    virtual void SetFrame(const TWindowFrame& frame) = 0;
    // Leaves a top-level window out of the taskbar and the window switcher; called before it is
    // first shown.
    virtual void SkipTaskbar() = 0;
    // Calls `f` from the message loop once the events being handled are done, unless the window
    // is gone by then.
    virtual void CallLater(std::function<void()> f) = 0;
    // The window's handle, the same on every call.
    virtual HWND Handle() = 0;

  protected:
    virtual void Reparent(TControlSurface* parent) = 0;
    virtual void Place(int left, int top, int width, int height) = 0;

    // The reports of the window, in the control's client coordinates (the screen's for a window
    // moved). A second press in quick succession is a double click.
    void Paint(TDrawingSurface& surface);
    void MousePressed(TMouseButton button, TShiftState shift, int X, int Y, bool second);
    void MouseMoved(TShiftState shift, int X, int Y);
    void MouseReleased(TMouseButton button, TShiftState shift, int X, int Y);
    void CloseRequested();
    void MovedByWindowSystem(int left, int top, int width, int height);

  private:
    TSurfaceEvents& events_;
    // False once the surface is gone: an event handler may destroy the control, and with it the
    // surface, while a report is still under way.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool topLevel_ = true;
    bool leftPressed_ = false;  // a left press landed here; its release inside clicks
    bool placePending_ = false;
    TRect expected_;
};
