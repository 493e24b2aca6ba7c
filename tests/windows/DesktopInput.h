// What a test of the desktop backend does as the user and the message loop would, in plain
// C++ so that a test can include it beside the layer's headers: runs the loop, types keys into
// whatever has the keyboard from a timer while a dialog or menu runs its own loop, and reads the
// window in front.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace desktop_test {

// Runs the thread's message loop until `done` holds or the time is out; answers `done`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5'000);
// Runs the thread's message loop for that long.
void PumpFor(int milliseconds);

enum class TKey { Down, Right, Return, Escape, Tab };
// One step of typing: a key, or text (Windows-1252) typed character by character.
struct TStroke {
    TStroke(TKey key) : Key(key), IsKey(true) {}
    TStroke(const char* text) : Text(text), IsKey(false) {}
    TKey Key = TKey::Return;
    AnsiString Text;
    bool IsKey;
};

// After the delay, in the message loop that runs then, calls `look` and then posts the strokes
// to the window with the keyboard focus (to the thread when none has it), one every 50 ms, so
// that each finds the dialog or menu as the one before left it.
void TypeLater(int delayMs, std::vector<TStroke> strokes, std::function<void()> look = nullptr);

// Moves the pointer to a point in screen coordinates, as the user would.
bool MoveCursor(int x, int y);

// The window that has the desktop's foreground.
HWND ForegroundWindow();
// The window in front of the thread (its active window): its caption, then the text of each of
// its controls, in Windows-1252.
std::vector<AnsiString> ActiveWindowTexts();
// Whether the control of the active window with that number hides what is typed in it.
bool ActiveFieldMasked(int id);
// The start and end of the selection in that control of the active window, and its limit.
struct TFieldState {
    int SelectionStart = 0;
    int SelectionEnd = 0;
    int Limit = 0;
};
TFieldState ActiveField(int id);

// Where the popup menu that is open now shows on the screen; all 0 when none is open.
struct TBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};
TBox OpenMenuBox();

// The windows of the notification icons that Wine's X11 driver shows, docked in the desktop's
// tray or in its own stand-in tray window when the desktop has none.
std::vector<HWND> TrayIconWindows();
// The texts of the balloons shown now beside notification icons, by any program: the visible
// tooltip windows, in Windows-1252.
std::vector<AnsiString> BalloonTexts();
// A left click on such a window, as the mouse makes it.
void ClickTrayIcon(HWND iconWindow);
// What a taskbar that starts afresh says to every top-level window (TaskbarCreated); returns
// once each window of this thread has taken it.
void BroadcastTaskbarCreated();

}  // namespace desktop_test
