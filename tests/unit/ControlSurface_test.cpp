// The controls over the null toolkit, linked without any real one: every window the controls make
// records what they ask of it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/Dialogs.h"
#include "platform/backend/Toolkit.h"
#include "platform/backends/null/NullToolkit.h"
#include "platform/controls/Forms.h"
#include "tests/support/BareForm.h"

namespace {
// The cast holds only because the environment below installs the null toolkit, so every control's
// surface is a TNullSurface.
TNullSurface& SurfaceOf(const TControl& control) {
    return static_cast<TNullSurface&>(control.Surface());
}

// Left, top, right and bottom: 1000 wide and 800 high, starting 20 pixels down.
const TRect WorkArea = Rect(0, 20, 1000, 820);

// The null toolkit under every test, a fixed work area, and an error box that fails the test.
class TNullBackend : public testing::Environment {
  public:
    // The overrides go in as toolkit, work area, then error box. TearDown removes them in reverse
    // order.
    void SetUp() override {
        toolkit_.emplace(
            ToolkitSeam(),
            MakeNullToolkit({{"descriptions/TBareForm", "object BareForm: TBareForm\nend\n"}}));
        workArea_.emplace(WorkAreaSeam(), WorkArea);
        // Any error box the code under test raises fails the running test instead of showing.
        errorBox_.emplace(ErrorBoxSeam(), [](const AnsiString&, const AnsiString& message) {
            ADD_FAILURE() << "error box: " << message;
        });
    }
    void TearDown() override {
        errorBox_.reset();
        workArea_.reset();
        toolkit_.reset();
    }

  private:
    // Held in optionals so that they are built in SetUp and removed in TearDown, not when static
    // objects start up.
    std::optional<TOverride<std::unique_ptr<TToolkit>>> toolkit_;
    std::optional<TOverride<std::optional<TRect>>> workArea_;
    std::optional<TOverride<TErrorBox>> errorBox_;
};
// gtest owns and deletes the environment. The variable only makes the registration happen while
// statics start up.
[[maybe_unused]] const testing::Environment* const nullBackend =
    testing::AddGlobalTestEnvironment(new TNullBackend);

// A form made as the program makes one, from its (empty) description.
std::unique_ptr<TForm> NewForm() {
    auto form = std::make_unique<TBareForm>(nullptr);
    // make_unique does not call AfterConstruction, so it is called here, where the form reads its
    // description.
    form->AfterConstruction();
    return form;
}
}  // namespace

TEST(ControlSurfaceTest, MovesReportedBeforeTheLayersOwnArrivesAreStale) {
    const auto form = NewForm();
    // Arguments are left, top, width and height, so the placement is Rect(100, 120, 400, 320).
    form->SetBounds(100, 120, 300, 200);
    TNullSurface& surface = SurfaceOf(*form);
    EXPECT_EQ(surface.placed, Rect(100, 120, 400, 320));

    // Until the window system reports the layer's own placement back, its reports are stale and
    // must not change the form's bounds.
    surface.MovedByWindowSystem(0, 0, 320, 240);  // from before the move
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Width(), 300);
    surface.MovedByWindowSystem(100, 120, 300, 200);
    // After the echo at 100, 120, any new report counts as the user moving the window.
    surface.MovedByWindowSystem(40, 50, 310, 210);  // the user moves it
    EXPECT_EQ(form->Left(), 40);
    EXPECT_EQ(form->Top(), 50);
    EXPECT_EQ(form->Width(), 310);
    // The control takes the user's bounds without placing the window again.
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
    // Button, release x, whether the press is a double click's second, expected clicks, expected
    // double clicks.
    const TCase cases[] = {
        {mbLeft, 10, false, 1, 0},   // inside
        {mbLeft, 60, false, 0, 0},   // released outside
        {mbRight, 10, false, 0, 0},  // another button
        {mbLeft, 10, true, 1, 1},    // the second press of a double click
    };
    const auto form = NewForm();
    for (const TCase& c : cases) {
        // A fresh control for each case keeps counts and handlers from carrying over. All of them
        // sit on the one form.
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
        TNullSurface& surface = SurfaceOf(control);
        // The press at (10, 10) lies inside the 50 by 20 control, and a release at x 60 lies
        // outside it.
        surface.MousePressed(c.button, {}, 10, 10, c.second);
        surface.MouseReleased(c.button, {}, c.releaseX, 10);
        EXPECT_EQ(clicks, c.clicks) << "release at " << c.releaseX;
        EXPECT_EQ(doubleClicks, c.doubleClicks);
        // The second press of a double click reaches OnMouseDown with ssDouble in its shift state.
        EXPECT_EQ(pressShift.Contains(ssDouble), c.second);
    }
}

TEST(ControlSurfaceTest, TheFrameFollowsBorderStyleAndIcons) {
    struct TCase {
        TFormBorderStyle style;
        TBorderIcons icons;
        TWindowFrame frame;  // title bar, close, minimize, maximize
    };
    // Without biSystemMenu there is no close button and none of the others. bsSingle never gets
    // maximize, bsDialog and bsToolWindow keep only close, and bsNone has no frame at all.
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
        // Icons are set before the style, so each case also checks that a later style change keeps
        // the icons in force.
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
    TNullSurface& surface = SurfaceOf(*form);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(surface.caption, "Centred");
    // Centred in the work area: left = (1000 − 400) / 2 = 300 and top = 20 + (800 − 300) / 2 =
    // 270, giving Rect(300, 270, 700, 570).
    EXPECT_EQ(surface.placed, Rect(300, 270, 700, 570));
    // The form must be taken off the taskbar before it is shown, not afterwards.
    EXPECT_EQ(surface.steps, (std::vector<AnsiString>{"skip taskbar", "show"}));
}
