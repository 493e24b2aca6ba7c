// The steps every backend's window takes for its control: which moves to expect back, when a
// press and release make a click, and the dispatch of each report.
#include "platform/backend/ControlSurface.h"

#include <algorithm>

#include "platform/controls/Dispatch.h"
#include "platform/controls/Forms.h"

TControlSurface::TControlSurface(TControl& control) : control_(control) {}

// Handlers still running in MousePressed or MouseReleased hold a copy of this flag, so they can
// tell the surface died during a dispatched call.
TControlSurface::~TControlSurface() {
    *alive_ = false;
}

// A window with no parent is top-level. Any placement still awaited is forgotten, so reports are
// accepted until SetBounds records a new one.
void TControlSurface::SetParent(TControlSurface* parent) {
    topLevel_ = parent == nullptr;
    placePending_ = false;
    Reparent(parent);
}

// Negative sizes become 0. For a top-level window the rectangle is remembered: SetBounds(10, 20,
// -5, 30) expects (10, 20, 10, 50), and MovedByWindowSystem ignores other reports until that one
// arrives.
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
    TCanvas* canvas = control_.Canvas();
    canvas->SetSurface(&surface);
    Dispatch([&] { control_.Paint(); });
    canvas->SetSurface(nullptr);
}

// The flag and control are copied to locals before dispatching because a handler may destroy this
// surface. DblClick follows MouseDown only if the surface is still alive.
void TControlSurface::MousePressed(TMouseButton button, TShiftState shift, int X, int Y,
                                   bool second) {
    if (second) shift.Include(ssDouble);
    if (button == mbLeft) leftPressed_ = true;
    const std::shared_ptr<bool> alive = alive_;
    TControl& control = control_;
    Dispatch([&] { control.MouseDown(button, shift, X, Y); });
    if (second && *alive) Dispatch([&] { control.DblClick(); });
}

void TControlSurface::MouseMoved(TShiftState shift, int X, int Y) {
    Dispatch([&] { control_.MouseMove(shift, X, Y); });
}

void TControlSurface::MouseReleased(TMouseButton button, TShiftState shift, int X, int Y) {
    // Client coordinates, right and bottom excluded: with width 100, X = 99 is inside and X = 100
    // is not.
    const bool inside = X >= 0 && Y >= 0 && X < control_.Width() && Y < control_.Height();
    // A click needs a left release, an earlier left press on this surface and a release inside the
    // control.
    const bool click = button == mbLeft && leftPressed_ && inside;
    if (button == mbLeft) leftPressed_ = false;
    const std::shared_ptr<bool> alive = alive_;
    TControl& control = control_;
    Dispatch([&] { control.MouseUp(button, shift, X, Y); });
    if (click && *alive) Dispatch([&] { control.Click(); });
}

void TControlSurface::CloseRequested() {
    // The window's close button: the form decides, as its Close does.
    if (auto* form = dynamic_cast<TForm*>(&control_)) Dispatch([&] { form->Close(); });
}

// While a placement is awaited, a report that differs from it is dropped. The first matching
// report ends the wait, and every later report passes through.
void TControlSurface::MovedByWindowSystem(int left, int top, int width, int height) {
    if (placePending_) {
        if (Rect(left, top, left + width, top + height) != expected_) return;  // a stale report
        placePending_ = false;
    }
    Dispatch([&] { control_.BoundsFromWindow(left, top, width, height); });
}
