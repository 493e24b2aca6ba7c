// TTrayIcon against the recording notification area: what reaches the shell for each sequence
// of writes, the deferred refresh, the mouse callbacks, the right click, and descriptions.
#include "components/TrayIcon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCursor>
#include <cstring>

#include "platform/backend/Dialogs.h"
#include "platform/backends/fake/FakeScope.h"
#include "platform/backends/fake/FakeShell.h"
#include "platform/controls/Forms.h"
#include "platform/core/Loader.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Strings = std::vector<std::string>;

// Maps a handle back to a resource name by comparing with LoadIcon of each name, so this relies on
// LoadIcon giving the same handle for the same name; null gives "-", anything else "?".
std::string IconName(HICON icon) {
    if (!icon) return "-";
    for (const char* name : {"ON", "OFF", "UNKNOWN"}) {
        if (icon == LoadIcon(HInstance, name)) return name;
    }
    return "?";
}

// Answers "?" for a value outside the three cases.
const char* Verb(TTrayAction action) {
    switch (action) {
        case TTrayAction::Add:
            return "ADD";
        case TTrayAction::Modify:
            return "MODIFY";
        case TTrayAction::Delete:
            return "DELETE";
    }
    return "?";
}

// Writes a picture through Icon from an icon of the caller's own, which goes right after.
void SetPicture(TTrayIcon& tray, const char* name) {
    TIcon picture;
    picture.SetHandle(LoadIcon(HInstance, name));
    tray.SetIcon(&picture);
}

class TrayIconTest : public ::testing::Test {
  protected:
    // Each test gets its own owner; the tray lives as long as the owner does.
    void SetUp() override {
        Application.Initialize();
        owner = std::make_unique<TComponent>(nullptr);
        tray = NewComponent<TTrayIcon>(owner.get());
    }
    // Resetting the owner here, while the recording shell still stands, lets the tray's
    // destruction reach it.
    void TearDown() override { owner.reset(); }

    // The calls so far, each as "VERB icon tooltip".
    Strings Calls() const {
        // An absent icon prints "-" and an absent tooltip "(none)", so a field left out of a call
        // reads differently from an empty one.
        Strings out;
        for (const TShellCall& call : shell->Calls) {
            out.push_back(std::string(Verb(call.Action)) + " " +
                          IconName(call.Icon.Icon.value_or(nullptr)) + " '" +
                          call.Icon.Tip.value_or("(none)") + "'");
        }
        return out;
    }

    // For the fixture's lifetime the shell seam sends every notification-area call to a recording
    // shell, whose Calls the tests read.
    TFakeScope<TRecordingShell, TNotificationArea> shell{ShellSeam()};
    std::unique_ptr<TComponent> owner;
    TTrayIcon* tray = nullptr;
};

struct WriteCase {
    const char* name;
    std::function<void(TTrayIcon&)> writes;
    Strings before;  // calls right after the writes
    Strings after;   // calls once the posted messages are handled
};

class TrayWrites : public TrayIconTest, public ::testing::WithParamInterface<WriteCase> {};

// Compares twice: the calls the writes make directly, then after ProcessMessages has run any
// refresh they posted.
TEST_P(TrayWrites, ReachTheShellAsExpected) {
    GetParam().writes(*tray);
    EXPECT_THAT(Calls(), ElementsAreArray(GetParam().before));
    Application.ProcessMessages();
    EXPECT_THAT(Calls(), ElementsAreArray(GetParam().after));
}

// Eight characters over the 62 a tooltip keeps.
const std::string Long70(70, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayWrites,
    ::testing::Values(
        WriteCase{"ActiveTwiceAddsOnce",
                  [](TTrayIcon& t) {
                      t.SetToolTip("T");
                      t.SetActive(true);
                      // A second SetActive(true) while active sends nothing.
                      t.SetActive(true);
                  },
                  {"ADD - 'T'"},
                  {"ADD - 'T'"}},
        WriteCase{"FalseWhileFalseCallsNothing", [](TTrayIcon& t) { t.SetActive(false); }, {}, {}},
        WriteCase{"WritesWhileInactiveWaitForTheAdd",
                  [](TTrayIcon& t) {
                      SetPicture(t, "ON");
                      t.SetToolTip("T");
                      // The picture and tooltip written while inactive go out together in the
                      // single ADD.
                      t.SetActive(true);
                  },
                  {"ADD ON 'T'"},
                  {"ADD ON 'T'"}},
        WriteCase{"EmptyTooltipPostsARefreshWithTheThenCurrentPicture",
                  [](TTrayIcon& t) {
                      // Activating with an empty tooltip posts a refresh that reads the picture
                      // only when handled, so the OFF loaded afterwards is what its MODIFY
                      // carries.
                      t.SetActive(true);
                      t.Icon()->SetHandle(LoadIcon(HInstance, "OFF"));  // as a description loads it
                  },
                  {"ADD - ''"},
                  {"ADD - ''", "MODIFY OFF ''"}},
        WriteCase{"RefreshAfterDeactivationCallsNothing",
                  [](TTrayIcon& t) {
                      t.SetActive(true);
                      // The refresh posted by the activation finds the icon down and sends
                      // nothing.
                      t.SetActive(false);
                  },
                  {"ADD - ''", "DELETE - ''"},
                  {"ADD - ''", "DELETE - ''"}},
        WriteCase{"IconAndTooltipWritesWhileActiveModify",
                  [](TTrayIcon& t) {
                      t.SetToolTip("T");
                      t.SetActive(true);
                      SetPicture(t, "ON");  // the caller's icon is gone right after
                      // A tooltip write while active sends a MODIFY with the current picture.
                      t.SetToolTip("U");
                      t.SetActive(false);
                  },
                  {"ADD - 'T'", "MODIFY ON 'T'", "MODIFY ON 'U'", "DELETE ON 'U'"},
                  {"ADD - 'T'", "MODIFY ON 'T'", "MODIFY ON 'U'", "DELETE ON 'U'"}},
        WriteCase{"OwnIconWriteCallsNothing",
                  [](TTrayIcon& t) {
                      t.SetToolTip("T");
                      t.SetActive(true);
                      // Writing the tray's own Icon back to it sends nothing.
                      t.SetIcon(t.Icon());
                  },
                  {"ADD - 'T'"},
                  {"ADD - 'T'"}},
        WriteCase{"NullPictureEmptiesTheIcon",
                  [](TTrayIcon& t) {
                      t.SetToolTip("T");
                      t.SetActive(true);
                      SetPicture(t, "ON");
                      // A null picture empties the icon, which then goes out as "-".
                      t.SetIcon(nullptr);
                  },
                  {"ADD - 'T'", "MODIFY ON 'T'", "MODIFY - 'T'"},
                  {"ADD - 'T'", "MODIFY ON 'T'", "MODIFY - 'T'"}},
        WriteCase{"TooltipCutTo62",
                  [](TTrayIcon& t) {
                      t.SetActive(true);
                      // The 70 characters arrive as 62; the extra MODIFY after the pump is the
                      // refresh posted because the tooltip was still empty at activation.
                      t.SetToolTip(Long70);
                  },
                  {"ADD - ''", "MODIFY - '" + std::string(62, 'x') + "'"},
                  {"ADD - ''", "MODIFY - '" + std::string(62, 'x') + "'",
                   "MODIFY - '" + std::string(62, 'x') + "'"}},
        WriteCase{"DpiChangeHandsThePictureOverAgain",
                  [](TTrayIcon& t) {
                      SetPicture(t, "ON");
                      t.SetToolTip("T");
                      t.SetActive(true);
                      SendMessage(t.NotifyWindow, WM_DPICHANGED, 0x00900090, 0);
                  },
                  {"ADD ON 'T'", "MODIFY ON 'T'"},
                  {"ADD ON 'T'", "MODIFY ON 'T'"}},
        WriteCase{"DpiChangeWhileInactiveCallsNothing",
                  [](TTrayIcon& t) {
                      SetPicture(t, "ON");
                      // While inactive the DPI message sends nothing and does not add the icon.
                      SendMessage(t.NotifyWindow, WM_DPICHANGED, 0x00900090, 0);
                  },
                  {},
                  {}},
        WriteCase{"ShowDesigningIgnoredAtRunTime",
                  [](TTrayIcon& t) { t.SetShowDesigning(true); },
                  {},
                  {}},
        WriteCase{"DesignerAddsOnlyThroughShowDesigning",
                  [](TTrayIcon& t) {
                      // In design mode Active alone adds nothing; ShowDesigning true adds, a
                      // second true does nothing, and false deletes.
                      t.SetDesigning(true);
                      t.SetToolTip("T");
                      t.SetActive(true);
                      t.SetShowDesigning(true);
                      t.SetShowDesigning(true);
                      t.SetShowDesigning(false);
                  },
                  {"ADD - 'T'", "DELETE - 'T'"},
                  {"ADD - 'T'", "DELETE - 'T'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayIconTest, FillsTheWholeRecord) {
    SetPicture(*tray, "UNKNOWN");
    tray->SetToolTip("Zelmar WAN connection check...");
    tray->SetActive(true);
    // A single ADD carries the whole record.
    ASSERT_EQ(shell->Calls.size(), 1u);
    const TTrayRecord& d = shell->Calls[0].Icon;
    EXPECT_EQ(d.Owner, tray->NotifyWindow);
    EXPECT_EQ(d.Id, 0u);
    // The same callback message the mouse tests post to NotifyWindow.
    EXPECT_EQ(d.CallbackMessage, 1025u);
    EXPECT_EQ(d.Icon, LoadIcon(HInstance, "UNKNOWN"));
    EXPECT_EQ(d.Tip, "Zelmar WAN connection check...");
    EXPECT_EQ(tray->ToolTip(), "Zelmar WAN connection check...");
    // ShowDesigning is false unless written.
    EXPECT_FALSE(tray->ShowDesigning());
}

TEST_F(TrayIconTest, TooltipReadsBackCut) {
    tray->SetToolTip(Long70);
    EXPECT_EQ(tray->ToolTip(), std::string(62, 'x'));
}

TEST_F(TrayIconTest, DestroyTakesTheIconDownOnlyWhenActive) {
    // This second tray is never activated, so its destruction sends nothing and only the active
    // tray's DELETE appears.
    NewComponent<TTrayIcon>(owner.get())->SetToolTip("idle");
    tray->SetToolTip("T");
    tray->SetActive(true);
    owner.reset();
    EXPECT_THAT(Calls(), ElementsAre("ADD - 'T'", "DELETE - 'T'"));
}

// A balloon goes by a record of its own, in the second form: only the balloon, cut to its fields,
// and only while the icon is up. The icon's own record stays as it was.
TEST_F(TrayIconTest, BalloonGoesAloneWhileTheIconIsUp) {
    // While inactive the balloon is dropped without any call.
    tray->ShowBalloon("inactive", "not shown");
    EXPECT_TRUE(shell->Calls.empty());
    tray->SetToolTip("T");
    tray->SetActive(true);
    // A 70-character title and a 305-character text, both over the limits checked below, 63 and
    // 255.
    const AnsiString title(70, 't'), text = "Caf\xE9 " + AnsiString(300, 'x');
    tray->ShowBalloon(title, text);
    ASSERT_EQ(shell->Calls.size(), 2u);
    const TShellCall& call = shell->Calls[1];
    EXPECT_EQ(call.Action, TTrayAction::Modify);
    EXPECT_EQ(call.Icon.Owner, tray->NotifyWindow);
    // Icon, tip and callback message are all left unset in the balloon record.
    EXPECT_FALSE(call.Icon.Icon || call.Icon.Tip || call.Icon.CallbackMessage);
    ASSERT_TRUE(call.Icon.Balloon);
    EXPECT_EQ(call.Icon.Balloon->Title, title.substr(0, 63));
    EXPECT_EQ(call.Icon.Balloon->Text, text.substr(0, 255));
    // The icon's own record keeps the first-form size.
    EXPECT_EQ(tray->NotifyData.cbSize, NOTIFYICONDATA_V1_SIZE);
    EXPECT_FALSE(shell->Calls[0].Icon.Balloon);
    // The first form has no balloon, whatever its flags say.
    NOTIFYICONDATA first = tray->NotifyData;
    // Forcing the balloon flag and text into a first-form record still gives no balloon.
    first.uFlags |= NIF_INFO;
    std::strcpy(first.szInfo, "ignored");
    EXPECT_FALSE(TrayRecordOf(first).Balloon);
}

class TrayCallbacks : public TrayIconTest {
  protected:
    void SetUp() override {
        TrayIconTest::SetUp();
        // Each handler records through Note, so a wrong sender shows up as "from a stranger".
        tray->OnClick = [this](TObject* s) { Note(s, "click"); };
        tray->OnDblClick = [this](TObject* s) { Note(s, "double"); };
        tray->OnRightClick = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
            // "1" means the button was mbRight with no shift keys; x,y come from the pointer,
            // placed at 40,50 below.
            Note(s, "right " + std::to_string(b == mbRight && shift.Empty()) + " " +
                        std::to_string(x) + "," + std::to_string(y));
        };
        QCursor::setPos(40, 50);
    }
    void Note(TObject* sender, const std::string& what) {
        journal.push_back(sender == tray ? what : what + " from a stranger");
    }
    Strings journal;
};

struct CallbackCase {
    const char* name;
    std::vector<LPARAM> mouse;
    Strings events;
};

class TrayMouse : public TrayCallbacks, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(TrayMouse, RaisesTheMatchingEvents) {
    // The wParam of 7 differs from the record's Id of 0 and the events are still expected, so
    // wParam is not matched against the Id.
    for (LPARAM mouse : GetParam().mouse) PostMessage(tray->NotifyWindow, 1025, 7, mouse);
    Application.ProcessMessages();
    // Each posted value gives its event in posting order; the values in OthersIgnored give none.
    EXPECT_THAT(journal, ElementsAreArray(GetParam().events));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayMouse,
    ::testing::Values(CallbackCase{"LeftRelease", {514}, {"click"}},
                      CallbackCase{"DoubleClick", {514, 515, 514}, {"click", "double", "click"}},
                      CallbackCase{"RightReleaseWithoutMenu", {517}, {"right 1 40,50"}},
                      CallbackCase{"OthersIgnored",
                                   {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
                                    WM_MBUTTONDOWN, WM_MBUTTONUP, 0x0209},
                                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the popup instead of showing it, and moves the pointer meanwhile.
class TRecordingMenu : public TPopupMenu {
  public:
    // Keeps a reference to the test's journal, which must outlive the menu.
    TRecordingMenu(TComponent* owner, Strings& journal) : TPopupMenu(owner), journal_(journal) {}
    void Popup(int X, int Y) override {
        journal_.push_back("popup " + std::to_string(X) + "," + std::to_string(Y));
        // Moving the pointer during the popup shows, in the later "right" entry, that the event
        // uses the position read before the popup.
        QCursor::setPos(300, 300);
    }

  private:
    Strings& journal_;
};

TEST_F(TrayCallbacks, RightClickWithMenuProcessesWaitingMessagesThenPopsUpThenRaises) {
    tray->PopupMenu = NewComponent<TRecordingMenu>(owner.get(), journal);
    // A window with a message already queued, to see when that message is handled relative to the
    // popup.
    const HWND waiting = AllocateHWnd([this](TMessage&) { journal.push_back("waiting message"); });
    PostMessage(waiting, WM_USER, 0, 0);
    SendMessage(tray->NotifyWindow, 1025, 0, 517);
    // The queued message runs first, then the popup at the pointer position, then OnRightClick,
    // all within the one SendMessage.
    EXPECT_THAT(journal, ElementsAre("waiting message", "popup 40,50", "right 1 40,50"));
    DeallocateHWnd(waiting);
}

TEST_F(TrayCallbacks, RightClickWithoutMenuLeavesWaitingMessagesWaiting) {
    const HWND waiting = AllocateHWnd([this](TMessage&) { journal.push_back("waiting message"); });
    PostMessage(waiting, WM_USER, 0, 0);
    SendMessage(tray->NotifyWindow, 1025, 0, 517);
    Application.ProcessMessages();
    // Without a menu nothing is pumped, so the waiting message runs only in the later
    // ProcessMessages.
    EXPECT_THAT(journal, ElementsAre("right 1 40,50", "waiting message"));
    DeallocateHWnd(waiting);
}

TEST_F(TrayCallbacks, OtherMessagesGoToTheDefaultProcedure) {
    // A message the tray doesn't handle returns 0 and raises no event.
    EXPECT_EQ(SendMessage(tray->NotifyWindow, WM_USER + 9, 1, 2), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TrayCallbacks, AnExceptionFromAHandlerGoesToTheErrorBox) {
    Strings boxes;
    const TOverride errorBox(ErrorBoxSeam(),
                             [&](const AnsiString& caption, const AnsiString& message) {
                                 boxes.push_back(caption + ": " + message);
                             });
    // The box caption is the application title.
    Application.Title = "Zelmar Connection Status";
    tray->OnClick = [](TObject*) { throw EInOutError("disk full", 112); };
    // A throw that isn't an exception object gets the generic text.
    tray->OnDblClick = [](TObject*) { throw 42; };
    PostMessage(tray->NotifyWindow, 1025, 0, 514);
    PostMessage(tray->NotifyWindow, 1025, 0, 515);
    Application.ProcessMessages();
    EXPECT_THAT(boxes, ElementsAre("Zelmar Connection Status: disk full",
                                   "Zelmar Connection Status: An unknown error occurred."));
}

// A root that holds a tray icon and its menu, as a form would.
class TTrayRoot : public TComponent {
    ZELMAR_CLASS(TTrayRoot)
  public:
    explicit TTrayRoot(TComponent* owner) : TComponent(owner) {
        // Publishing by name lets a description's "OnClick = TrayIcon1Click" find this method.
        PublishMethod("TrayIcon1Click", &TTrayRoot::TrayIcon1Click);
    }
    // The reader fills these by the names of the objects in a description.
    ZELMAR_PUBLISHED(TPopupMenu, Menu1);
    ZELMAR_PUBLISHED(TMenuItem, Item1);
    ZELMAR_PUBLISHED(TTrayIcon, TrayIcon1);
    int clicks = 0;
    void TrayIcon1Click(TObject*) { ++clicks; }
};

struct DescriptionCase {
    const char* name;
    const char* toolTipLine;
    Strings before;
    Strings after;
};

class TrayDescription : public TrayIconTest,
                        public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(TrayDescription, ActiveBeforeIconAndToolTip) {
    TTrayRoot* root = NewComponent<TTrayRoot>(owner.get());
    const std::string text = std::string(R"(object Root: TTrayRoot
  object Menu1: TPopupMenu
    Alignment = paRight
    object Item1: TMenuItem
      Caption = '&Close'
    end
  end
  object TrayIcon1: TTrayIcon
    Active = True
    ShowDesigning = False
    Icon.Picture = resource 'UNKNOWN'
)") + GetParam().toolTipLine +
                             R"(
    OnClick = TrayIcon1Click
    PopupMenu = Menu1
  end
end
)";
    // Cleared so that only the calls made by the read are compared.
    shell->Calls.clear();
    // Active = True comes before the icon and tooltip lines, so the ADD goes out with both still
    // empty.
    TReader(*root, "tray.desc").Read(text);
    EXPECT_THAT(Calls(), ElementsAreArray(GetParam().before));
    Application.ProcessMessages();
    EXPECT_THAT(Calls(), ElementsAreArray(GetParam().after));
    ASSERT_NE(root->TrayIcon1, nullptr);
    EXPECT_EQ(root->TrayIcon1->PopupMenu, root->Menu1);
    EXPECT_EQ(root->Menu1->Alignment, paRight);
    EXPECT_EQ(root->Menu1->Items()->Items(0), root->Item1);
    // Calls the bound handler directly, showing the name resolved to TrayIcon1Click on this root.
    root->TrayIcon1->OnClick(root->TrayIcon1);
    EXPECT_EQ(root->clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayDescription,
    ::testing::Values(
        // Loading the picture writes no Icon: only the posted refresh brings it to the shell.
        DescriptionCase{"NoToolTip", "", {"ADD - ''"}, {"ADD - ''", "MODIFY UNKNOWN ''"}},
        DescriptionCase{"WithToolTip",
                        "    ToolTip = 'Zelmar WAN connection check...'",
                        {"ADD - ''", "MODIFY UNKNOWN 'Zelmar WAN connection check...'"},
                        {"ADD - ''", "MODIFY UNKNOWN 'Zelmar WAN connection check...'",
                         "MODIFY UNKNOWN 'Zelmar WAN connection check...'"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
