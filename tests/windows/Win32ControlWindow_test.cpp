// The system windows behind controls: what they report (painting, the mouse with capture, the
// close button, moves by the window system) and what they are told (parent, place, frame,
// taskbar, calls made later from the message loop).
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/NativeControlWindow.h"

namespace {
// Writes down every report as a line.
class TRecorder : public win32::TWindowEvents {
  public:
    // Each report is kept as one line in arrival order, and the tests compare the whole vector, so
    // both the order and the exact spelling of each line matter.
    std::vector<std::string> reports;
    void Paint(HDC dc, const win32::TAreaScale&) override {
        // A paint with a null device context is written differently, so it fails the "paint"
        // comparisons instead of passing unnoticed.
        reports.push_back(dc ? "paint" : "paint without a context");
    }
    void Pressed(win32::TButton button, win32::TKeys keys, int x, int y, bool second) override {
        reports.push_back(Describe(second ? "double" : "down", button, keys, x, y));
    }
    void Moved(win32::TKeys keys, int x, int y) override {
        // Moved carries no button; Left is passed only to fill Describe's parameter, which leaves
        // the button out for "move".
        reports.push_back(Describe("move", win32::TButton::Left, keys, x, y));
    }
    void Released(win32::TButton button, win32::TKeys keys, int x, int y) override {
        reports.push_back(Describe("up", button, keys, x, y));
    }
    void CloseRequested() override { reports.push_back("close"); }
    void PlacedBySystem(int left, int top, int width, int height) override {
        reports.push_back("placed " + std::to_string(left) + "," + std::to_string(top) + " " +
                          std::to_string(width) + "x" + std::to_string(height));
    }

  private:
    // Builds the line as the action, then the button unless it is a move, then x,y, then the key
    // suffixes in the fixed order shift, ctrl, +left. For example "down", Left, shift and left
    // held, 3,4 gives "down left 3,4 shift +left". Any button other than Left or Right is written
    // as middle.
    static std::string Describe(const char* what, win32::TButton button, win32::TKeys keys, int x,
                                int y) {
        std::string s = what;
        if (s != "move") {
            s += button == win32::TButton::Left    ? " left"
                 : button == win32::TButton::Right ? " right"
                                                   : " middle";
        }
        s += " " + std::to_string(x) + "," + std::to_string(y);
        if (keys.shift) s += " shift";
        if (keys.control) s += " ctrl";
        if (keys.left) s += " +left";
        return s;
    }
};

// Drains the thread's queue without waiting and returns once it is empty. The tests call it where
// a report comes from queued work: showing, a later paint, or a CallLater.
void ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// MAKELPARAM keeps only the low 16 bits of each value, so -5 travels as the low word 0xFFFB. The
// expected "move -5,7" shows that the window reads it back as signed.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

// Reads the style bits from the window system itself, so the checks see what the system holds for
// the handle.
LONG_PTR Style(const win32::TControlWindow& window) {
    return GetWindowLongPtrW(window.Handle(), GWL_STYLE);
}
}  // namespace

TEST(Win32ControlWindow, StartsHiddenTopLevelAndFrameless) {
    TRecorder events;
    win32::TControlWindow window(events);
    ASSERT_TRUE(IsWindow(window.Handle()));
    EXPECT_FALSE(window.Showing());
    EXPECT_EQ(GetParent(window.Handle()), nullptr);
    EXPECT_TRUE(Style(window) & WS_POPUP);
    EXPECT_FALSE(Style(window) & WS_CAPTION);
}

TEST(Win32ControlWindow, MouseReportsWithCaptureAndKeys) {
    TRecorder events;
    win32::TControlWindow window(events);
    const HWND wnd = window.Handle();
    // SendMessageW runs the window procedure before it returns, so the reports are already
    // recorded here without a message loop.
    SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(3, 4));
    EXPECT_EQ(GetCapture(), wnd) << "the release comes here wherever it happens";
    // With capture held, a move at negative x, left of the client area, is still reported, with
    // its coordinates passed on unchanged.
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, At(-5, 7));
    // wParam 0 means no keys or buttons are held, so this release gets no "+left" suffix.
    SendMessageW(wnd, WM_LBUTTONUP, 0, At(-5, 7));
    EXPECT_EQ(GetCapture(), nullptr);
    // A double click goes through Pressed with second set and is written as "double"; the release
    // that follows is an ordinary one.
    SendMessageW(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, At(1, 1));
    SendMessageW(wnd, WM_LBUTTONUP, 0, At(1, 1));
    // MK_RBUTTON has no suffix in Describe, so the right button's reports carry no key suffix.
    SendMessageW(wnd, WM_RBUTTONDOWN, MK_RBUTTON, At(2, 2));
    SendMessageW(wnd, WM_RBUTTONUP, 0, At(2, 2));
    EXPECT_EQ(events.reports,
              (std::vector<std::string>{"down left 3,4 shift +left", "move -5,7 +left",
                                        "up left -5,7", "double left 1,1 ctrl +left", "up left 1,1",
                                        "down right 2,2", "up right 2,2"}));
}

TEST(Win32ControlWindow, CloseButtonAsksAndTheWindowStays) {
    TRecorder events;
    win32::TControlWindow window(events);
    // WM_CLOSE only reports. The window is not destroyed; that is left to whoever handles
    // CloseRequested.
    SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(events.reports, std::vector<std::string>{"close"});
    EXPECT_TRUE(IsWindow(window.Handle()));
}

TEST(Win32ControlWindow, PaintsWhenShownAndInvalidated) {
    TRecorder events;
    win32::TControlWindow window(events);
    // The window is placed before it is shown so it has an area to paint. The reports from showing
    // are cleared so that only the paints from the calls below are counted.
    window.Place(10, 10, 50, 40);
    window.SetShowing(true);
    ProcessMessages();
    EXPECT_TRUE(window.Showing());
    events.reports.clear();
    window.Repaint();
    EXPECT_EQ(events.reports, std::vector<std::string>{"paint"}) << "Repaint paints at once";
    events.reports.clear();
    window.Invalidate();
    EXPECT_TRUE(events.reports.empty()) << "Invalidate paints later";
    ProcessMessages();
    EXPECT_EQ(events.reports, std::vector<std::string>{"paint"});
}

TEST(Win32ControlWindow, ReportsMovesOfAShownTopLevelWindowOnly) {
    TRecorder events;
    win32::TControlWindow window(events);
    window.Place(10, 20, 100, 50);
    EXPECT_TRUE(events.reports.empty()) << "a hidden window's moves are not reported";
    window.SetShowing(true);
    ProcessMessages();
    events.reports.clear();
    // A move from outside the wrapper stands in for a move by the window system. It is sent
    // synchronously, so the report is there at once; only the last report is checked, because one
    // move may bring more.
    SetWindowPos(window.Handle(), nullptr, 30, 40, 120, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(events.reports.empty());
    EXPECT_EQ(events.reports.back(), "placed 30,40 120x60");

    TRecorder childEvents;
    win32::TControlWindow child(childEvents);
    child.SetParent(window.Handle());
    child.SetShowing(true);
    childEvents.reports.clear();
    // Once the window is a child, Place reports nothing even though the window is showing.
    child.Place(5, 6, 20, 10);
    EXPECT_TRUE(childEvents.reports.empty()) << "a child window is placed by its control only";
}

TEST(Win32ControlWindow, ParentFrameAndTaskbar) {
    TRecorder parentEvents, childEvents;
    win32::TControlWindow parent(parentEvents);
    win32::TControlWindow child(childEvents);
    parent.Place(100, 100, 200, 100);
    child.SetParent(parent.Handle());
    child.Place(5, 6, 20, 10);
    EXPECT_EQ(GetParent(child.Handle()), parent.Handle());
    EXPECT_TRUE(Style(child) & WS_CHILD);
    RECT r;
    GetWindowRect(child.Handle(), &r);
    POINT corner{r.left, r.top};
    // Place takes coordinates in the parent's client area: the child's screen corner, turned back
    // to client coordinates, gives 5,6.
    ScreenToClient(parent.Handle(), &corner);
    EXPECT_EQ(corner.x, 5);
    EXPECT_EQ(corner.y, 6);
    child.SetShowing(true);
    // Showing reports false here: the child is set to show, but its parent is hidden.
    EXPECT_FALSE(child.Showing()) << "shown inside a hidden parent";
    // Clearing the parent also takes away WS_CHILD, so the window is top-level again.
    child.SetParent(nullptr);
    EXPECT_FALSE(Style(child) & WS_CHILD);

    // The third flag false leaves WS_MINIMIZEBOX out. The second call shows that with the first
    // flag false neither caption nor system menu is set, although the later flags are true, and
    // the window stays a popup.
    parent.SetFrame(true, true, false, true);
    EXPECT_EQ(Style(parent) & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
    parent.SetFrame(false, true, true, true);
    EXPECT_FALSE(Style(parent) & (WS_CAPTION | WS_SYSMENU));
    EXPECT_TRUE(Style(parent) & WS_POPUP);

    // Characters beyond ASCII must come back unchanged when the title is read as wide text. The
    // 32-character buffer holds these 11 characters and the terminator.
    parent.SetCaption(L"Zelmar \u00e9t\u00e9");
    wchar_t caption[32];
    GetWindowTextW(parent.Handle(), caption, 32);
    EXPECT_EQ(std::wstring(caption), L"Zelmar \u00e9t\u00e9");

    // Keeping the window off the taskbar sets the tool-window style and clears the app-window
    // style.
    parent.SkipTaskbar();
    const LONG_PTR exStyle = GetWindowLongPtrW(parent.Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
}

TEST(Win32ControlWindow, CallsLaterFromTheLoopAndNeverAfterTheWindowIsGone) {
    TRecorder events;
    std::vector<int> calls;
    auto window = std::make_unique<win32::TControlWindow>(events);
    // The queued calls run only from the message loop, in the order they were queued. The lambdas
    // hold window by reference, so the second one can destroy it.
    window->CallLater([&] { calls.push_back(1); });
    window->CallLater([&] {
        calls.push_back(2);
        window.reset();  // a call may destroy its own window
    });
    window->CallLater([&] { calls.push_back(3); });
    EXPECT_TRUE(calls.empty());
    ProcessMessages();
    // The third call is dropped because the second destroyed the window before the third's turn
    // came.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}
