// A toolkit without a desktop, for the controls' tests: nothing is shown, no loop runs, and
// every window a control makes records what the control asks of it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/backend/ControlSurface.h"
#include "platform/backend/Toolkit.h"

// The window behind a control. Its reports are open, so that a test plays the window system.
class TNullSurface : public TControlSurface {
  public:
    using TControlSurface::CloseRequested;
    using TControlSurface::MousePressed;
    using TControlSurface::MouseReleased;
    using TControlSurface::MovedByWindowSystem;
    using TControlSurface::TControlSurface;

    void SetShowing(bool value) override;
    bool Showing() const override { return showing; }
    void Invalidate() override {}
    void Repaint() override {}
    void BringToFront() override {}
    void SetCaption(const AnsiString& value) override { caption = value; }
    void SetFrame(const TWindowFrame& value) override { frame = value; }
    void SkipTaskbar() override { steps.push_back("skip taskbar"); }
    void CallLater(std::function<void()>) override {}
    HWND Handle() override { return nullptr; }

    bool showing = false;
    AnsiString caption;
    TWindowFrame frame;
    TRect placed;  // the last bounds the control asked for
    // "show", "hide" and "skip taskbar", in the order asked.
    std::vector<AnsiString> steps;

  protected:
    void Reparent(TControlSurface*) override {}
    void Place(int left, int top, int width, int height) override;
};

// Text is 7 pixels a character and 13 a line; the only resources are the texts given by name;
// there are no pictures; timers never fire and popup menus close at once.
std::unique_ptr<TToolkit> MakeNullToolkit(std::map<AnsiString, AnsiString> resources = {});
