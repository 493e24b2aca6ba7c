// The system windows behind controls: what they report (painting, the mouse with capture, the
// close button, moves by the window system) and what they are told (parent, place, frame,
// taskbar, calls made later from the message loop); lengths and pixels at the scales of the
// system, and a window that moves to a monitor of another DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/win32/Win32ControlSurface.h"

namespace {
// Writes down every report as a line.
class TRecorder : public win32::TWindowEvents {
  public:
    // One line per callback, in the order received; tests compare the whole list.
    std::vector<std::string> reports;
    // The area scale the last Paint got, so a test can check the scale and edges it painted with.
    win32::TAreaScale painted;
    void Paint(HDC dc, const win32::TAreaScale& area) override {
        // A missing device context is written down differently so a test would notice it.
        reports.push_back(dc ? "paint" : "paint without a context");
        painted = area;
    }
    void Pressed(win32::TButton button, win32::TKeys keys, int x, int y, bool second) override {
        // second marks a double click: WM_LBUTTONDBLCLK with MK_CONTROL at 1,1 becomes "double
        // left 1,1 ctrl +left".
        reports.push_back(Describe(second ? "double" : "down", button, keys, x, y));
    }
    void Moved(win32::TKeys keys, int x, int y) override {
        // Describe leaves out the button for a move, so the Left passed here never shows.
        reports.push_back(Describe("move", win32::TButton::Left, keys, x, y));
    }
    void Released(win32::TButton button, win32::TKeys keys, int x, int y) override {
        reports.push_back(Describe("up", button, keys, x, y));
    }
    void CloseRequested() override { reports.push_back("close"); }
    void PlacedBySystem(int left, int top, int width, int height) override {
        // Written as "placed L,T WxH", e.g. "placed 30,40 120x60".
        reports.push_back("placed " + std::to_string(left) + "," + std::to_string(top) + " " +
                          std::to_string(width) + "x" + std::to_string(height));
    }

  private:
    // keys.left means the left button is held, not that it was pressed: a move with MK_LBUTTON
    // gets "+left", a release with 0 does not.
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

void ProcessMessages() {
    MSG msg;
    // Returns as soon as nothing is queued, so pending paints and posted calls run but nothing
    // waits for more.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

LPARAM At(int x, int y) {
    // MAKELPARAM keeps the low 16 bits, so -5 goes in as 0xFFFB; the expected reports show the
    // window reading it back as -5.
    return MAKELPARAM(x, y);
}

LONG_PTR Style(const win32::TControlWindow& window) {
    return GetWindowLongPtrW(window.Handle(), GWL_STYLE);
}

// The window's outer rectangle: in its parent's client area, on the screen for a top-level one.
win32::TBox Placed(const win32::TControlWindow& window) {
    RECT r;
    GetWindowRect(window.Handle(), &r);
    // Maps both corners; for a top-level window GetParent is null and the points stay in screen
    // coordinates.
    MapWindowPoints(nullptr, GetParent(window.Handle()), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

std::string Text(const win32::TBox& box) {
    // Formats as "left,top WxH", e.g. "5,6 21x10".
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " +
           std::to_string(box.right - box.left) + "x" + std::to_string(box.bottom - box.top);
}
}  // namespace

TEST(Win32Scale, LengthsMapToThePixelsOfEachScaleAndBack) {
    // Each pair must hold both ways, Pixels(length) and Length(pixels). Halves round upward: 187
    // at 144 is 280.5, so 281; 1 is 1.5, so 2; -1 is -1.5, so -1; -3 is -4.5, so -4.
    const struct {
        int dpi, length, pixels;
    } cases[] = {{96, 588, 588},  {120, 588, 735}, {144, 588, 882}, {192, 588, 1176},
                 {120, 187, 234}, {144, 187, 281}, {192, 187, 374}, {144, 1, 2},
                 {144, 3, 5},     {144, -1, -1},   {144, -3, -4},   {120, 2, 3}};
    for (const auto& c : cases) {
        const win32::TScale scale(c.dpi);
        EXPECT_EQ(scale.Pixels(c.length), c.pixels) << c.length << " at " << c.dpi;
        EXPECT_EQ(scale.Length(c.pixels), c.length) << c.pixels << " at " << c.dpi;
    }
    // The mouse: every pixel lies in the length whose pixels hold it.
    for (const int dpi : {96, 120, 144, 168, 192}) {
        const win32::TScale scale(dpi);
        for (int pixel = -30; pixel <= 30; ++pixel) {
            // At 144 Pixels(1) is 2 and Pixels(2) is 3, so pixel 2 lies in length 1 and pixel 1 in
            // length 0.
            const int length = scale.LengthAt(pixel);
            EXPECT_LE(scale.Pixels(length), pixel) << pixel << " at " << dpi;
            EXPECT_LT(pixel, scale.Pixels(length + 1)) << pixel << " at " << dpi;
        }
    }
    // A control's area of 20 x 10 lengths in a window that rounding made 31 x 15 pixels: the far
    // edges are the window's, the rest as everywhere.
    const win32::TAreaScale area(win32::TScale(144), 20, 10, 31, 15);
    EXPECT_EQ(area.X(0), 0);
    EXPECT_EQ(area.X(2), 3);
    // Inside the area the plain scale holds: 19 × 1.5 = 28.5 rounds to 29.
    EXPECT_EQ(area.X(19), 29);
    // Plain scaling would give 30; the far edge is the window's 31 instead.
    EXPECT_EQ(area.X(20), 31);
    // Past the far edge counting goes on from it: 31 plus Pixels(2) = 3 gives 34.
    EXPECT_EQ(area.X(22), 34);
    EXPECT_EQ(area.Y(10), 15);
    EXPECT_EQ(win32::TAreaScale().X(20), 20) << "without an area: 96 DPI";
    // A font keeps its point size: 8 points are 11 pixels at 96 DPI and 17 at 144.
    EXPECT_EQ(win32::TScale(144).FontPixels(-11), -17);
    // -19.5 becomes -20 and -16.5 became -17: negative font heights round away from zero, while
    // Pixels(-1) at 144 gave -1.
    EXPECT_EQ(win32::TScale(144).FontPixels(-13), -20);
    EXPECT_EQ(win32::TScale(120).FontPixels(-13), -16);
    // Positive heights scale the same way: 13 at 192 is 26.
    EXPECT_EQ(win32::TScale(192).FontPixels(13), 26);
    EXPECT_EQ(win32::TScale(144).FontPixels(0), 0);
}

// Each area is a work area in pixels, the third on a monitor left of the primary at negative x. A
// 588 × 187 window at the area's corner in lengths must end on its last pixel whatever the
// rounding, keep its plain pixel size, and come back unchanged through FromScreen.
TEST(Win32Scale, AWindowInTheWorkAreasCornerStaysInItAtEveryScale) {
    const win32::TBox areas[] = {{0, 0, 1024, 738}, {0, 0, 1366, 728}, {-1280, 40, 0, 1024}};
    for (const win32::TBox& area : areas) {
        for (const int dpi : {96, 120, 144, 168, 192}) {
            const win32::TScale scale(dpi);
            const win32::TScreenArea screen{scale, area};
            const win32::TBox lengths = screen.Lengths();
            const win32::TBounds corner{lengths.right - 588, lengths.bottom - 187, 588, 187};
            const win32::TBox placed = win32::ToScreen(corner, scale, screen);
            EXPECT_EQ(placed.right, area.right) << Text(area) << " at " << dpi;
            EXPECT_EQ(placed.bottom, area.bottom) << Text(area) << " at " << dpi;
            EXPECT_EQ(placed.right - placed.left, scale.Pixels(588));
            EXPECT_EQ(placed.bottom - placed.top, scale.Pixels(187));
            EXPECT_EQ(win32::FromScreen(placed, scale, screen), corner);
            const win32::TBounds inside{lengths.left + 100, lengths.top + 50, 588, 187};
            const win32::TBox there = win32::ToScreen(inside, scale, screen);
            // Away from the corner the left edge is just the plain Pixels of its length.
            EXPECT_EQ(there.left, scale.Pixels(inside.left));
            EXPECT_EQ(win32::FromScreen(there, scale, screen), inside);
        }
    }
}

TEST(Win32ControlWindow, StartsHiddenTopLevelAndFrameless) {
    TRecorder events;
    // A new window is hidden, has no parent, and is a popup without caption.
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
    // SendMessageW calls the window procedure at once, so each report is written before it
    // returns.
    SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(3, 4));
    EXPECT_EQ(GetCapture(), wnd) << "the release comes here wherever it happens";
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, At(-5, 7));
    SendMessageW(wnd, WM_LBUTTONUP, 0, At(-5, 7));
    // The release ends the capture the press took.
    EXPECT_EQ(GetCapture(), nullptr);
    // A double click is followed by a plain release, reported as "up".
    SendMessageW(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, At(1, 1));
    SendMessageW(wnd, WM_LBUTTONUP, 0, At(1, 1));
    // keys.left follows only the left button, so the right-button press has no "+left".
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
    // The close button only reports; the window is not destroyed, as the IsWindow check shows.
    SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(events.reports, std::vector<std::string>{"close"});
    EXPECT_TRUE(IsWindow(window.Handle()));
}

TEST(Win32ControlWindow, PaintsWhenShownAndInvalidated) {
    TRecorder events;
    win32::TControlWindow window(events);
    window.Place(10, 10, 50, 40);
    window.SetShowing(true);
    // Lets the paint that showing causes happen, so the clear below leaves only what Repaint does.
    ProcessMessages();
    EXPECT_TRUE(window.Showing());
    events.reports.clear();
    window.Repaint();
    EXPECT_EQ(events.reports, std::vector<std::string>{"paint"}) << "Repaint paints at once";
    events.reports.clear();
    window.Invalidate();
    EXPECT_TRUE(events.reports.empty()) << "Invalidate paints later";
    // The WM_PAINT that Invalidate asked for comes only from the loop.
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
    // A move made from outside the control, as the window system would make it.
    SetWindowPos(window.Handle(), nullptr, 30, 40, 120, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(events.reports.empty());
    // Several reports may come; the last carries the final place.
    EXPECT_EQ(events.reports.back(), "placed 30,40 120x60");

    TRecorder childEvents;
    win32::TControlWindow child(childEvents);
    child.SetParent(window.Handle());
    child.SetShowing(true);
    childEvents.reports.clear();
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
    // The child sits at its place in the parent's client coordinates.
    ScreenToClient(parent.Handle(), &corner);
    EXPECT_EQ(corner.x, 5);
    EXPECT_EQ(corner.y, 6);
    child.SetShowing(true);
    EXPECT_FALSE(child.Showing()) << "shown inside a hidden parent";
    // Taking the parent away drops WS_CHILD again.
    child.SetParent(nullptr);
    EXPECT_FALSE(Style(child) & WS_CHILD);

    // By the expected styles the first flag gives caption and system menu, the third the minimize
    // box and the fourth the maximize box.
    parent.SetFrame(true, true, false, true);
    EXPECT_EQ(Style(parent) & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
    // Without the first flag neither caption nor system menu appears, and the window is a popup
    // again.
    parent.SetFrame(false, true, true, true);
    EXPECT_FALSE(Style(parent) & (WS_CAPTION | WS_SYSMENU));
    EXPECT_TRUE(Style(parent) & WS_POPUP);

    // A caption outside ASCII comes back unchanged through GetWindowTextW.
    parent.SetCaption(L"Zelmar \u00e9t\u00e9");
    wchar_t caption[32];
    GetWindowTextW(parent.Handle(), caption, 32);
    EXPECT_EQ(std::wstring(caption), L"Zelmar \u00e9t\u00e9");

    // A tool window without WS_EX_APPWINDOW stays off the taskbar.
    parent.SkipTaskbar();
    const LONG_PTR exStyle = GetWindowLongPtrW(parent.Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
}

TEST(Win32ControlWindow, CallsLaterFromTheLoopAndNeverAfterTheWindowIsGone) {
    TRecorder events;
    std::vector<int> calls;
    auto window = std::make_unique<win32::TControlWindow>(events);
    // Calls run in the order queued, and only once the loop runs.
    window->CallLater([&] { calls.push_back(1); });
    window->CallLater([&] {
        calls.push_back(2);
        window.reset();  // a call may destroy its own window
    });
    // Queued before the window goes, so it must never run and calls stops at 2.
    window->CallLater([&] { calls.push_back(3); });
    EXPECT_TRUE(calls.empty());
    ProcessMessages();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Win32ControlWindow, FollowsItsWindowToAMonitorOfAnotherDpi) {
    TRecorder events, childEvents;
    win32::TControlWindow window(events);
    win32::TControlWindow child(childEvents);
    window.Place(100, 80, 200, 100);
    child.SetParent(window.Handle());
    // At 96 DPI lengths and pixels are equal, so the child is 5,6 21x10 both ways.
    child.Place(5, 6, 21, 10);
    window.SetShowing(true);
    child.SetShowing(true);
    ProcessMessages();
    ASSERT_EQ(window.Scale().Dpi(), 96) << "the tests run at 96 DPI";
    EXPECT_EQ(Text(Placed(child)), "5,6 21x10");

    // To a monitor at 150 %: the window where the system suggests, at 1.5 times its size, and
    // its child placed edge by edge at the new scale; both report in lengths.
    events.reports.clear();
    RECT suggested{300, 240, 650, 400};
    // The suggestion is 350 × 160 pixels, but the window takes only its place and keeps its own
    // 200 × 100 lengths, 300 × 150 pixels at 144.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(child.Scale().Dpi(), 144);
    EXPECT_EQ(Text(Placed(window)), "300,240 300x150");
    // Edge by edge: left 7.5 rounds to 8 and right 26 × 1.5 = 39, so 31 wide; top 9 and bottom 24,
    // so 15 high; plain scaling of 21 would give 32.
    EXPECT_EQ(Text(Placed(child)), "8,9 31x15");
    ASSERT_FALSE(events.reports.empty());
    // The report gives the place 300,240 and the size in lengths, 200x100.
    EXPECT_EQ(events.reports.back(), "placed 300,240 200x100");
    childEvents.reports.clear();
    // Pixels 3 and 4 lie in length 2 and pixel 5 in length 3, hence "2,3"; 30 and 14 likewise give
    // 20 and 9.
    SendMessageW(child.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(4, 5));
    SendMessageW(child.Handle(), WM_LBUTTONUP, 0, At(30, 14));
    EXPECT_EQ(childEvents.reports,
              (std::vector<std::string>{"down left 2,3 +left", "up left 20,9"}));
    child.Repaint();
    EXPECT_EQ(childEvents.painted.Scale().Dpi(), 144);
    // Pixels(21) would be 32, 31.5 rounded up; the painted area ends at the 31-pixel client width
    // instead.
    EXPECT_EQ(childEvents.painted.X(21), 31) << "the far edge is the client area's";
    EXPECT_EQ(childEvents.painted.Y(10), 15);

    // And back: the lengths as they were.
    suggested = RECT{300, 240, 500, 340};
    // Back at 96 the suggested 200 × 100 matches the window's lengths.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(Text(Placed(window)), "300,240 200x100");
    // The child's lengths return as they were, not re-derived from its rounded 31 × 15 pixels.
    EXPECT_EQ(Text(Placed(child)), "5,6 21x10");
}
