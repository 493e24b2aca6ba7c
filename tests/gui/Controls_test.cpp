// Controls over Qt (offscreen): alignment inside panels, forms showing and closing.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <thread>

#include "platform/backend/Dialogs.h"
#include "platform/backends/qt/QtCanvasFonts.h"
#include "platform/backends/qt/QtHandles.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Loader.h"
#include "platform/winapi/WinUser.h"
#include "tests/support/BareForm.h"
#include "tests/support/QtWidgetOf.h"

namespace {

// Each test owns at most one form, kept in form_; a test that makes its form another way stores it
// in form_ too, so TearDown deletes it the same way.
class Controls : public ::testing::Test {
  protected:
    // Each test starts the toolkit if an earlier one took it down.
    void SetUp() override { Application.Initialize(); }

    // A form without a description of its own, loaded from `text`.
    TForm* LoadForm(const AnsiString& text) {
        // The bare form starts empty and the reader builds its children and properties from text,
        // so each test sees only what its own description names.
        form_ = NewComponent<TBareForm>(&Application);
        TReader(*form_, "test").Read(text);
        return form_;
    }
    template <class C>
    C* Find(const char* name) {
        return dynamic_cast<C*>(form_->FindComponent(name));
    }
    void TearDown() override {
        if (Application.MainForm == form_) Application.MainForm = nullptr;
        // The unique_ptr deletes the form as TearDown returns; a null form_ deletes nothing, which
        // the main form test relies on after the shut-down has destroyed its forms.
        std::unique_ptr<TForm> doomed(form_);
    }
    TForm* form_ = nullptr;
};

// A form class as the units declare one: its components and handlers published by name, its
// description compiled in under the class name.
class TForm_Test;
// The global that CreateForm sets; FormCreate writes down whether it is already set when it runs.
TForm_Test* Form_Test = nullptr;

class TForm_Test : public TForm {
    ZELMAR_CLASS(TForm_Test)
  public:
    // Publishing the handlers by name lets the compiled-in description bind its events to them
    // while the form is read.
    explicit TForm_Test(TComponent* AOwner) : TForm(AOwner) {
        PublishMethod("FormCreate", &TForm_Test::FormCreate);
        PublishMethod("FormShow", &TForm_Test::FormShow);
        PublishMethod("FrameMouseDown", &TForm_Test::FrameMouseDown);
        PublishMethod("Timer1Timer", &TForm_Test::Timer1Timer);
    }
    ZELMAR_PUBLISHED(TPanel, Panel_Frame);
    ZELMAR_PUBLISHED(TLabel, Label1);
    ZELMAR_PUBLISHED(TTimer, Timer1);
    // Records the handlers' calls in order, so a test can check which of them ran and when.
    std::vector<std::string> Journal;

    void FormCreate(TObject*) {
        Journal.push_back("create, global " + std::string(Form_Test == this ? "set" : "unset"));
        // Sizes the client area to end below Label1 plus four bevel widths; with the compiled-in
        // description this gives the 26 the test expects.
        SetClientHeight(Label1->Top() + Label1->Height() + 2 * Panel_Frame->BevelWidth() * 2);
    }
    void FormShow(TObject*) { Journal.push_back("show"); }
    // These two do nothing; they are published only so that the handler names in the description
    // can be found.
    void FrameMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
    void Timer1Timer(TObject*) {}
};

TEST_F(Controls, FormClassReadsItsDescriptionThenRunsOnCreateHidden) {
    // CreateForm reads the description, sets Form_Test and then runs FormCreate, in that order, as
    // the single journal entry "create, global set" shows.
    Application.CreateForm(Form_Test);
    // Handing the form to form_ lets TearDown delete it like any other test's form.
    form_ = Form_Test;
    EXPECT_EQ(Form_Test->Journal, (std::vector<std::string>{"create, global set"}));
    EXPECT_EQ(Form_Test->Label1->Caption(), "Versionen");
    EXPECT_FALSE(Form_Test->Timer1->Enabled());
    EXPECT_EQ(Form_Test->Label1->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form_Test->ClientHeight(), 26);
    // Panel_Frame's height follows the client height that FormCreate set.
    EXPECT_EQ(Form_Test->Panel_Frame->Height(), 26);
    EXPECT_EQ(WidgetOf(*Form_Test)->windowTitle().toStdString(), "Test window");
    // The form stays hidden after creation although OnCreate has run; OnShow runs only once Show
    // is called.
    EXPECT_FALSE(WidgetOf(*Form_Test)->isVisible());
    Form_Test->Show();
    EXPECT_EQ(Form_Test->Journal.back(), "show");
}

// The status window's frame: nested aligned panels with borders and bevels.
const char* const kFrame = R"(
object Form1: TBareForm
  BorderStyle = bsNone
  ClientHeight = 355
  ClientWidth = 588
  object Panel_Frame: TPanel
    Left = 0
    Top = 0
    Width = 588
    Height = 355
    Align = alClient
    BevelInner = bvLowered
    object Panel2: TPanel
      Left = 2
      Top = 2
      Width = 28
      Height = 351
      Align = alLeft
      BevelOuter = bvNone
      BorderWidth = 3
      object Bar: TPanel
        Left = 3
        Top = 3
        Width = 22
        Height = 345
        Align = alClient
        BevelOuter = bvLowered
        BorderWidth = 4
      end
    end
    object Panel_Client: TPanel
      Left = 30
      Top = 2
      Width = 556
      Height = 351
      Align = alClient
      BevelOuter = bvNone
      BorderWidth = 5
      object Row1: TPanel
        Left = 5
        Top = 5
        Width = 546
        Height = 24
        Align = alTop
        BevelOuter = bvNone
        BorderWidth = 2
        object Value1: TLabel
          Left = 122
          Top = 2
          Width = 422
          Height = 20
          Align = alClient
          AutoSize = False
          Layout = tlCenter
        end
        object Caption1: TLabel
          Left = 2
          Top = 2
          Width = 120
          Height = 20
          Align = alLeft
          AutoSize = False
          Caption = 'LAN'
          Layout = tlCenter
        end
      end
      object Row2: TPanel
        Left = 5
        Top = 29
        Width = 546
        Height = 24
        Align = alTop
        BevelOuter = bvNone
        BorderWidth = 2
      end
    end
  end
end
)";

// Panel_Frame's two bevels inset its children by 2 pixels, so Panel2 runs from 2 to 30 and down to
// 187-2=185; Bar lies inside Panel2's BorderWidth of 3, ending at 28-3=25 and 183-3=180;
// Panel_Client takes what remains, up to 588-2=586; Row1 starts inside its border of 5 and Row2
// follows 24 pixels lower.
TEST_F(Controls, AlignedPanelsShareTheClientAreaLessBordersAndBevels) {
    LoadForm(kFrame);
    // Setting 187 instead of the description's 355 forces a fresh layout, so the loaded sizes
    // cannot match by chance.
    form_->SetClientHeight(187);
    struct {
        const char* name;
        TRect bounds;  // left, top, right, bottom in the parent
    } const cases[] = {
        {"Panel_Frame", {0, 0, 588, 187}}, {"Panel2", {2, 2, 30, 185}},
        {"Bar", {3, 3, 25, 180}},          {"Panel_Client", {30, 2, 586, 185}},
        {"Row1", {5, 5, 551, 29}},         {"Row2", {5, 29, 551, 53}},
        {"Caption1", {2, 2, 122, 22}},     {"Value1", {122, 2, 544, 22}},
    };
    // Caption1 and Value1 show that alLeft is placed before alClient whatever their order in the
    // description: Caption1 gets 2 to 122 and Value1 the rest of Row1, up to 546-2=544.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TControl* control = Find<TControl>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Rect(control->Left(), control->Top(), control->Left() + control->Width(),
                       control->Top() + control->Height()),
                  c.bounds);
        const QRect g = WidgetOf(*control)->geometry();
        // QRect's right() and bottom() name the last pixel inside, hence the added one to match
        // TRect's exclusive edges.
        EXPECT_EQ(Rect(g.left(), g.top(), g.right() + 1, g.bottom() + 1), c.bounds);
    }
}

TEST_F(Controls, FormIsHiddenAtCreationAndRunsOnShowBeforeItAppears) {
    LoadForm("object Form1: TBareForm\nend\n");
    QWidget* window = WidgetOf(*form_);
    std::vector<bool> visibleInOnShow;
    form_->OnShow = [&](TObject*) { visibleInOnShow.push_back(window->isVisible()); };
    EXPECT_FALSE(window->isVisible());
    form_->Show();
    form_->Show();  // already visible: no second OnShow
    EXPECT_TRUE(window->isVisible());
    form_->Close();  // not the main form: hides
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(form_->Visible());
    form_->Show();
    // Both OnShow calls saw a hidden window: the one from the first Show and the one after Close;
    // the repeated Show on a visible form added none.
    EXPECT_EQ(visibleInOnShow, (std::vector<bool>{false, false}));
    window->close();  // the window manager's close button does what Close does
    EXPECT_FALSE(form_->Visible());
    // A form that is not the main form hides on close and leaves the program running.
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(Controls, ClosingTheMainFormEndsTheProgram) {
    LoadForm("object Form1: TBareForm\nend\n");
    Application.MainForm = form_;
    form_->Show();
    form_->Close();
    EXPECT_TRUE(Application.Terminated());
    // The program would end here: the shut-down destroys the forms and takes the toolkit down,
    // so that later tests start afresh.
    form_ = nullptr;
    // Shutdown destroys the forms and takes the toolkit down; the next test's SetUp calls
    // Initialize and starts it again.
    Application.Shutdown();
}

TEST_F(Controls, ChildrenTakeTheParentFontUntilTheyGetTheirOwn) {
    LoadForm(R"(object Form1: TBareForm
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object Panel1: TPanel
    object Plain: TLabel
    end
    object Bold: TLabel
      Font.Height = -13
      Font.Style = [fsBold]
    end
  end
end
)");
    // The form's font changes only after loading, so this shows whether each child still follows
    // its parent.
    form_->Font()->SetName("Arial");
    EXPECT_EQ(Find<TLabel>("Plain")->Font()->Name(), "Arial");
    // Plain names nothing of its own: it has the new face from the form and the height -11 from
    // the form's description.
    EXPECT_EQ(Find<TLabel>("Plain")->Font()->Height(), -11);
    EXPECT_TRUE(Find<TLabel>("Plain")->ParentFont());
    // Bold keeps the face it had from the form when it was read: giving it its own height and
    // style ended ParentFont, so the later change to the form no longer reaches it.
    EXPECT_EQ(Find<TLabel>("Bold")->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Find<TLabel>("Bold")->Font()->Height(), -13);
    EXPECT_FALSE(Find<TLabel>("Bold")->ParentFont());
}

// The faces the forms name, as the font mapper answers them here, at the requested pixel height.
TEST(Fonts, NamedFacesFindTheirStandIns) {
    // This test has no fixture, so it starts the toolkit itself before building fonts.
    Application.Initialize();
    const std::pair<const char*, const char*> faces[] = {{"MS Sans Serif", "Liberation Sans"},
                                                         {"Arial", "Liberation Sans"},
                                                         {"Times New Roman", "Liberation Serif"}};
    for (auto [face, standIn] : faces) {
        TFont font;
        font.SetName(face);
        font.SetHeight(-13);
        // The font's LOGFONT becomes a font request and then a QFont; QFontInfo reports the family
        // and size the font database actually matched, not the ones asked for.
        const QFont qfont = QFontOf(FontRequestOf(font.LogFont()));
        EXPECT_EQ(QFontInfo(qfont).family(), standIn) << face;
        // A negative height asks for a pixel height, so -13 must come back as 13 pixels.
        EXPECT_EQ(QFontInfo(qfont).pixelSize(), 13) << face;
    }
}

// Timers: what a switch does to a tick that is due. The test blocks past the due time without
// handling events, then lets the loop run once, so no case depends on how fast the machine is.
struct TTimerCase {
    const char* name;
    std::function<void(TTimer&)> whileDue;  // applied once the tick is due
    int ticks;                              // ticks the loop then delivers
};

// gtest prints a parameter through PrintTo, so a failing case shows its name instead of raw bytes.
void PrintTo(const TTimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerSwitches : public Controls, public ::testing::WithParamInterface<TTimerCase> {};

TEST_P(TimerSwitches, DecideWhetherADueTickComes) {
    LoadForm("object Form1: TBareForm\n  object Timer1: TTimer\n  end\nend\n");
    TTimer* timer = Find<TTimer>("Timer1");
    timer->SetInterval(150);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    // With an interval of 150 and a sleep of 200 the tick is due while no event has been handled;
    // whileDue then acts, and the single ProcessMessages delivers whatever is still due.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    GetParam().whileDue(*timer);
    Application.ProcessMessages();
    EXPECT_EQ(ticks, GetParam().ticks);
}

// Enabling a timer that is already enabled keeps the due tick; disabling drops it; disabling then
// enabling, or setting a new interval, starts counting again, so nothing is due when the loop runs
// right after.
INSTANTIATE_TEST_SUITE_P(Controls, TimerSwitches,
                         ::testing::Values(TTimerCase{"Untouched", [](TTimer&) {}, 1},
                                           TTimerCase{"EnabledAgainKeepsTheInterval",
                                                      [](TTimer& t) { t.SetEnabled(true); }, 1},
                                           TTimerCase{"DisabledDropsTheTick",
                                                      [](TTimer& t) { t.SetEnabled(false); }, 0},
                                           TTimerCase{"ReEnabledStartsAFullInterval",
                                                      [](TTimer& t) {
                                                          t.SetEnabled(false);
                                                          t.SetEnabled(true);
                                                      },
                                                      0},
                                           TTimerCase{"NewIntervalStartsAgain",
                                                      [](TTimer& t) { t.SetInterval(1000); }, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controls, TimerTicksInANestedLoopAndReportsItsExceptions) {
    LoadForm(R"(object Form1: TBareForm
  object Timer1: TTimer
    Enabled = False
  end
end
)");
    TTimer* timer = Find<TTimer>("Timer1");
    // Enabled = False in the description leaves the timer off until the test enables it.
    EXPECT_FALSE(timer->Enabled());
    timer->SetInterval(10);
    std::vector<AnsiString> errors;
    // Exceptions thrown from a timer handler go to the error box seam; here it collects their
    // messages instead of showing a box.
    const TOverride errorBox(ErrorBoxSeam(), [&](const AnsiString&, const AnsiString& message) {
        errors.push_back(message);
    });
    QEventLoop nested;  // stands for a modal dialog's loop
    int ticks = 0;
    // Every tick throws, the third too after it has asked the loop to quit; all three messages
    // must reach errors, so an exception neither stops the timer nor escapes the nested loop.
    timer->OnTimer = [&](TObject*) {
        if (++ticks == 3) nested.quit();
        throw Exception("tick " + std::to_string(ticks));
    };
    timer->SetEnabled(true);
    QTimer::singleShot(5000, &nested, &QEventLoop::quit);  // a hung test fails, not hangs
    // The timer ticks inside this nested loop, as it would under a modal dialog, not in the
    // application's own loop.
    nested.exec();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(errors, (std::vector<AnsiString>{"tick 1", "tick 2", "tick 3"}));
}

// The mouse, sent through the window as the window system would: a panel with a speed button.
class Mouse : public Controls {
  protected:
    // A borderless 200 by 100 form with Bar at 10,10 and the 16 by 16 Btn at 3,4 inside Bar; Bar's
    // three mouse events and Btn's clicks are recorded.
    void SetUp() override {
        Controls::SetUp();
        LoadForm(R"(object Form1: TBareForm
  BorderStyle = bsNone
  ClientWidth = 200
  ClientHeight = 100
  object Bar: TPanel
    Left = 10
    Top = 10
    Width = 100
    Height = 50
    object Btn: TSpeedButton
      Left = 3
      Top = 4
      Width = 16
      Height = 16
    end
  end
end
)");
        TPanel* bar = Find<TPanel>("Bar");
        bar->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            log_.push_back({"down", b, s, x, y});
        };
        bar->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) {
            // A move carries no button of its own; mbLeft only fills the field, and operator==
            // ignores the button for moves.
            log_.push_back({"move", mbLeft, s, x, y});
        };
        bar->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            log_.push_back({"up", b, s, x, y});
        };
        Find<TSpeedButton>("Btn")->OnClick = [this](TObject*) { ++clicks_; };
        form_->Show();
        window_ = WidgetOf(*form_)->windowHandle();
        ASSERT_NE(window_, nullptr);
    }
    struct TEntry {
        const char* what;
        TMouseButton button;
        TShiftState shift;
        int x, y;
        bool operator==(const TEntry& o) const {
            return std::string(what) == o.what &&
                   (std::string(what) == "move" || button == o.button) && shift == o.shift &&
                   x == o.x && y == o.y;
        }
        friend void PrintTo(const TEntry& e, std::ostream* os) {
            *os << e.what << " button " << e.button << " at " << e.x << "," << e.y << " shift";
            // Prints the shift flags as their numbers, so a failed comparison shows which flags
            // differ.
            for (TShiftStateItem i :
                 {ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble}) {
                if (e.shift.Contains(i)) *os << " " << static_cast<int>(i);
            }
        }
    };
    // Puts the pointer over the window first, so the log starts with the test's own events.
    void Hover(QPoint at) {
        QTest::mouseMove(window_, at);
        // The log is cleared after the move, so the pointer's arrival over the window is not part
        // of what the test compares.
        log_.clear();
    }
    std::vector<TEntry> log_;
    int clicks_ = 0;
    QWindow* window_ = nullptr;
};

TEST_F(Mouse, PressedPanelKeepsTheMouseUntilReleaseWithButtonsAndKeys) {
    Hover({60, 30});
    // Window point 60,30 is 50,20 in Bar, which starts at 10,10.
    QTest::mousePress(window_, Qt::LeftButton, Qt::ShiftModifier, {60, 30});
    QTest::mouseMove(window_, {300, 5});  // outside the panel and the window
    QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, {300, 5});
    // Bar keeps getting the move and release at 290,-5 although the pointer has left it; the press
    // carries Shift and the left button, the release no flags, the button being up by then.
    EXPECT_EQ(log_, (std::vector<TEntry>{{"down", mbLeft, {ssShift, ssLeft}, 50, 20},
                                         {"move", mbLeft, {ssLeft}, 290, -5},
                                         {"up", mbLeft, {}, 290, -5}}));
}

TEST_F(Mouse, SecondPressOfADoubleClickCarriesTheDoubleFlag) {
    // Without Hover the log may also hold moves, so only the presses are collected: the first
    // plain, the second with ssDouble.
    QTest::mouseDClick(window_, Qt::LeftButton, Qt::NoModifier, {60, 30});
    std::vector<TShiftState> downs;
    for (const TEntry& e : log_) {
        if (std::string(e.what) == "down") downs.push_back(e.shift);
    }
    EXPECT_EQ(downs, (std::vector<TShiftState>{{ssLeft}, {ssLeft, ssDouble}}));
}

TEST_F(Mouse, APressOnTheSpeedButtonDoesNotReachThePanel) {
    // 21,22 is the centre of the 16 by 16 button at 3,4 inside Bar at 10,10.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, {10 + 3 + 8, 10 + 4 + 8});
    EXPECT_TRUE(log_.empty());
    // The button takes the press and the release, so Bar logs nothing and exactly one click is
    // counted.
    EXPECT_EQ(clicks_, 1);
    // Released elsewhere: no click.
    QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, {21, 22});
    // Pressed on the button but released at 150,80, away from it, so the click count stays at one.
    QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, {150, 80});
    EXPECT_EQ(clicks_, 1);
}

}  // namespace

namespace {

TEST(WinUser, HidesAndShowsFormsByHandleAndKeepsTheExtendedStyle) {
    Application.Initialize();
    std::unique_ptr<TForm> form(NewComponent<TBareForm>(&Application));
    form->Show();
    QWidget* window = WidgetOf(*form);
    // The form was shown just before, so hiding it by handle returns true and takes effect at
    // once.
    EXPECT_TRUE(ShowWindow(form->Handle(), SW_HIDE));
    EXPECT_FALSE(window->isVisible());
    // ShowWindowAsync only queues the change: the window stays hidden until ProcessMessages
    // handles it.
    EXPECT_TRUE(ShowWindowAsync(form->Handle(), SW_SHOW));
    EXPECT_FALSE(window->isVisible());  // not yet
    Application.ProcessMessages();
    EXPECT_TRUE(window->isVisible());

    // The application has a handle of its own, separate from any form's, and its extended style is
    // kept on that handle.
    const HWND app = Application.Handle();
    SetWindowLong(app, GWL_EXSTYLE, GetWindowLong(app, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    // Reads back exactly WS_EX_TOOLWINDOW, so the application window started with no extended
    // style bits.
    EXPECT_EQ(GetWindowLong(app, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    ShowWindow(app, SW_SHOW);  // never mapped
    EXPECT_FALSE(qobject_cast<QWidget*>(HandleObject(app))->isVisible());
}

}  // namespace
