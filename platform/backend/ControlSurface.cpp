// The steps every backend's window takes for its control: which moves to expect back, and when a
// press and release make a click or a double click.
#include "platform/backend/ControlSurface.h"

#include <algorithm>

TControlSurface::TControlSurface(TSurfaceEvents& events) : events_(events) {}

// Handlers still running a report hold their own copy of this flag and see the destruction through
// it.
TControlSurface::~TControlSurface() {
    *alive_ = false;
}

// A parent ends top-level placing, so a pending wait for the window system's report is dropped.
void TControlSurface::SetParent(TControlSurface* parent) {
    topLevel_ = parent == nullptr;
    placePending_ = false;
    Reparent(parent);
}

// Negative sizes clamp to 0. SetBounds(10,20,100,50) on a top-level window then ignores reports
// until (10,20,110,70) comes back.
void TControlSurface::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (topLevel_) {
        placePending_ = true;
        expected_ = Rect(left, top, left + width, top + height);
    }
    Place(left, top, width, height);
}

void TControlSurface::Paint(TDrawingSurface& surface) {
    events_.Paint(surface);
}

// The alive flag and the events reference are copied to locals because MouseDown may destroy this
// object; DblClick then only follows if the surface still exists.
void TControlSurface::MousePressed(TMouseButton button, TShiftState shift, int X, int Y,
                                   bool second) {
    if (second) shift.Include(ssDouble);
    if (button == mbLeft) leftPressed_ = true;
    const std::shared_ptr<bool> alive = alive_;
    TSurfaceEvents& events = events_;
    events.MouseDown(button, shift, X, Y);
    if (second && *alive) events.DblClick();
}

void TControlSurface::MouseMoved(TShiftState shift, int X, int Y) {
    events_.MouseMove(shift, X, Y);
}

// A click needs a left press seen here and a release inside 0..Width-1 and 0..Height-1; with width
// 100, X=100 is outside. The press flag clears before MouseUp runs.
void TControlSurface::MouseReleased(TMouseButton button, TShiftState shift, int X, int Y) {
    const bool inside = X >= 0 && Y >= 0 && X < events_.Width() && Y < events_.Height();
    const bool click = button == mbLeft && leftPressed_ && inside;
    if (button == mbLeft) leftPressed_ = false;
    const std::shared_ptr<bool> alive = alive_;
    TSurfaceEvents& events = events_;
    events.MouseUp(button, shift, X, Y);
    if (click && *alive) events.Click();
}

void TControlSurface::CloseRequested() {
    events_.CloseRequested();
}

// While a place is pending, only the exact expected rectangle ends the wait and is passed on.
void TControlSurface::MovedByWindowSystem(int left, int top, int width, int height) {
    if (placePending_) {
        if (Rect(left, top, left + width, top + height) != expected_) return;  // a stale report
        placePending_ = false;
    }
    events_.BoundsFromWindow(left, top, width, height);
}
