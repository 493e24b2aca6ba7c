// What a control's window reports, handed to the control through the dispatch boundary.
#include "platform/controls/ControlEvents.h"

#include "platform/controls/Dispatch.h"
#include "platform/controls/Forms.h"

namespace {
// Adapts a surface's reports to the control it was made for and runs each handler through
// Dispatch. It keeps only a reference, so it must not outlive the control; TControl holds it in
// events_.
class TControlEvents : public TSurfaceEvents {
  public:
    explicit TControlEvents(TControl& control) : control_(control) {}

    // Size is read from the control at each call, so the surface always sees the current bounds.
    int Width() const override { return control_.Width(); }
    int Height() const override { return control_.Height(); }

    // The canvas has a surface only while the dispatched Paint runs and is detached right after,
    // so drawing outside a paint finds no surface.
    void Paint(TDrawingSurface& surface) override {
        TCanvas* canvas = control_.Canvas();
        canvas->SetSurface(&surface);
        Dispatch([&] { control_.Paint(); });
        canvas->SetSurface(nullptr);
    }
    void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override {
        Dispatch([&] { control_.MouseDown(button, shift, X, Y); });
    }
    void MouseMove(TShiftState shift, int X, int Y) override {
        Dispatch([&] { control_.MouseMove(shift, X, Y); });
    }
    void MouseUp(TMouseButton button, TShiftState shift, int X, int Y) override {
        Dispatch([&] { control_.MouseUp(button, shift, X, Y); });
    }
    void Click() override {
        Dispatch([&] { control_.Click(); });
    }
    void DblClick() override {
        Dispatch([&] { control_.DblClick(); });
    }
    // The window's close button: the form decides, as its Close does.
    void CloseRequested() override {
        // Only forms react to the close button; for any other control the report is dropped.
        if (auto* form = dynamic_cast<TForm*>(&control_)) Dispatch([&] { form->Close(); });
    }
    void BoundsFromWindow(int left, int top, int width, int height) override {
        Dispatch([&] { control_.BoundsFromWindow(left, top, width, height); });
    }

  private:
    TControl& control_;
};
}  // namespace

// The caller owns the result; TControl keeps it and hands it to the toolkit to build its surface.
std::unique_ptr<TSurfaceEvents> MakeControlEvents(TControl& control) {
    return std::make_unique<TControlEvents>(control);
}
