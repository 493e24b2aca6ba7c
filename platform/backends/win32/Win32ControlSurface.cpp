// The controls' windows on Windows: a system window for each control, painted through GDI.
#include "platform/backend/ControlSurface.h"

#include "platform/backends/win32/Win32GdiSurface.h"
#include "platform/backends/win32/Win32NativeControlWindow.h"
#include "platform/controls/Controls.h"
#include "platform/os/win32/Win32Text.h"

namespace {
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

class TWindowSurface : public TControlSurface, private win32::TWindowEvents {
  public:
    explicit TWindowSurface(TControl& control) : TControlSurface(control), window_(*this) {}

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

    win32::TControlWindow window_;
};
}  // namespace

std::unique_ptr<TControlSurface> MakeControlSurface(TControl& control) {
    return std::make_unique<TWindowSurface>(control);
}
