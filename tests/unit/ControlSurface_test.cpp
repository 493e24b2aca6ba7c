// The controls over a recording surface, linked without any toolkit: the backend below is a null
// one, and every window the controls make records what they ask of it.
#include <gtest/gtest.h>

#include "platform/backend/ControlSurface.h"
#include "platform/backend/DrawingSurface.h"
#include "platform/backend/MessageLoop.h"
#include "platform/backend/Picture.h"
#include "platform/backend/Popup.h"
#include "platform/backend/Resources.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/Forms.h"
#include "platform/winapi/WinGdi.h"
#include "platform/winapi/Windows.h"
#include "tests/support/BareForm.h"

namespace {
class TRecordingSurface : public TControlSurface {
  public:
    using TControlSurface::MousePressed;
    using TControlSurface::MouseReleased;
    using TControlSurface::MovedByWindowSystem;
    using TControlSurface::TControlSurface;

    void SetShowing(bool value) override {
        showing = value;
        steps.push_back(value ? "show" : "hide");
    }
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
    TRect placed;
    std::vector<AnsiString> steps;

  protected:
    void Reparent(TControlSurface*) override {}
    void Place(int left, int top, int width, int height) override {
        placed = Rect(left, top, left + width, top + height);
    }
};

TRecordingSurface& SurfaceOf(const TControl& control) {
    return static_cast<TRecordingSurface&>(control.Surface());
}

const TRect WorkArea = Rect(0, 20, 1000, 820);

// A form made as the program makes one, from its (empty) description.
std::unique_ptr<TForm> NewForm() {
    auto form = std::make_unique<TBareForm>(nullptr);
    form->AfterConstruction();
    return form;
}
}  // namespace

// The null backend.
std::unique_ptr<TControlSurface> MakeControlSurface(TControl& control) {
    return std::make_unique<TRecordingSurface>(control);
}
BOOL SystemParametersInfo(UINT, UINT, void* param, UINT) {
    *static_cast<TRect*>(param) = WorkArea;
    return 1;
}
std::optional<AnsiString> FindResource(const AnsiString& name) {
    if (name == "descriptions/TBareForm") return AnsiString("object BareForm: TBareForm\nend\n");
    return std::nullopt;
}
void ShowErrorBox(const AnsiString&, const AnsiString& message) {
    ADD_FAILURE() << "error box: " << message;
}
class TLoopTimerPrivate {};
TLoopTimer::TLoopTimer(std::function<void()>) {}
TLoopTimer::~TLoopTimer() = default;
void TLoopTimer::Start(long) {}
void TLoopTimer::Stop() {}
int TextWidthIn(const LOGFONT&, const AnsiString& text) {
    return 7 * static_cast<int>(text.size());
}
int LineHeightIn(const LOGFONT&) {
    return 13;
}
void InflateRect(TRect& rect, int dx, int dy) {
    rect = Rect(rect.Left - dx, rect.Top - dy, rect.Right + dx, rect.Bottom + dy);
}
const LOGFONT* FontHandleRequest(HFONT) {
    return nullptr;
}
HFONT NewFontHandle(const LOGFONT&) {
    return nullptr;
}
void FreeFontHandle(HFONT) {}
HWND AllocateHWnd(TWndMethod) {
    return nullptr;
}
void DeallocateHWnd(HWND) {}
BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
const HINSTANCE HInstance = nullptr;
HICON LoadIcon(HINSTANCE, const char*) {
    return nullptr;
}
UINT backend::TrackPopupMenu(HWND, const TMenuItem&, int, int, TPopupAlignment) {
    return 0;
}
std::shared_ptr<const TPicture> backend::DecodeBitmap(const AnsiString&) {
    return nullptr;
}
std::shared_ptr<const TPicture> backend::DecodeIcon(const AnsiString&) {
    return nullptr;
}
AnsiString backend::ProgramName() {
    return "ControlSurface_test";
}
void backend::StartToolkit() {}
void backend::RunMessageLoop() {}
void backend::QuitMessageLoops() {}
void backend::ProcessMessages() {}
HWND backend::ApplicationWindow(const AnsiString&) {
    return nullptr;
}
void backend::StopToolkit() {}

TEST(ControlSurfaceTest, MovesReportedBeforeTheLayersOwnArrivesAreStale) {
    const auto form = NewForm();
    form->SetBounds(100, 120, 300, 200);
    TRecordingSurface& surface = SurfaceOf(*form);
    EXPECT_EQ(surface.placed, Rect(100, 120, 400, 320));

    surface.MovedByWindowSystem(0, 0, 320, 240);  // from before the move
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Width(), 300);
    surface.MovedByWindowSystem(100, 120, 300, 200);
    surface.MovedByWindowSystem(40, 50, 310, 210);  // the user moves it
    EXPECT_EQ(form->Left(), 40);
    EXPECT_EQ(form->Top(), 50);
    EXPECT_EQ(form->Width(), 310);
    EXPECT_EQ(surface.placed, Rect(100, 120, 400, 320));  // taken over, not moved again
}

TEST(ControlSurfaceTest, APressAndAReleaseClickOnlyWithTheLeftButtonInside) {
    struct TCase {
        TMouseButton button;
        int releaseX;
        bool second;
        int clicks;
        int doubleClicks;
    };
    const TCase cases[] = {
        {mbLeft, 10, false, 1, 0},   // inside
        {mbLeft, 60, false, 0, 0},   // released outside
        {mbRight, 10, false, 0, 0},  // another button
        {mbLeft, 10, true, 1, 1},    // the second press of a double click
    };
    const auto form = NewForm();
    for (const TCase& c : cases) {
        TWinControl control(nullptr);
        control.SetParent(form.get());
        control.SetBounds(0, 0, 50, 20);
        int clicks = 0, doubleClicks = 0;
        TShiftState pressShift;
        control.OnClick = [&](TObject*) { ++clicks; };
        control.OnDblClick = [&](TObject*) { ++doubleClicks; };
        control.OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
            pressShift = shift;
        };
        TRecordingSurface& surface = SurfaceOf(control);
        surface.MousePressed(c.button, {}, 10, 10, c.second);
        surface.MouseReleased(c.button, {}, c.releaseX, 10);
        EXPECT_EQ(clicks, c.clicks) << "release at " << c.releaseX;
        EXPECT_EQ(doubleClicks, c.doubleClicks);
        EXPECT_EQ(pressShift.Contains(ssDouble), c.second);
    }
}

TEST(ControlSurfaceTest, TheFrameFollowsBorderStyleAndIcons) {
    struct TCase {
        TFormBorderStyle style;
        TBorderIcons icons;
        TWindowFrame frame;  // title bar, close, minimize, maximize
    };
    const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
    const TCase cases[] = {
        {bsSizeable, all, {true, true, true, true}},
        {bsSingle, {biSystemMenu, biMinimize}, {true, true, true, false}},
        {bsSingle, {biMinimize, biMaximize}, {true, false, false, false}},
        {bsDialog, all, {true, true, false, false}},
        {bsToolWindow, all, {true, true, false, false}},
        {bsNone, all, {false, false, false, false}},
    };
    for (const TCase& c : cases) {
        const auto form = NewForm();
        form->SetBorderIcons(c.icons);
        form->SetBorderStyle(c.style);
        const TWindowFrame& f = SurfaceOf(*form).frame;
        EXPECT_EQ(f, c.frame) << "style " << c.style << ": " << f.TitleBar << f.CloseButton
                              << f.MinimizeButton << f.MaximizeButton;
    }
}

TEST(ControlSurfaceTest, ACentredFormShowsInTheWorkAreasMiddleOutOfTheTaskbar) {
    const auto form = NewForm();
    form->SetBounds(0, 0, 400, 300);
    form->SetPosition(poScreenCenter);
    form->SetCaption("Centred");
    int shown = 0;
    form->OnShow = [&](TObject*) { ++shown; };
    form->Show();
    TRecordingSurface& surface = SurfaceOf(*form);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(surface.caption, "Centred");
    EXPECT_EQ(surface.placed, Rect(300, 270, 700, 570));
    EXPECT_EQ(surface.steps, (std::vector<AnsiString>{"skip taskbar", "show"}));
}
