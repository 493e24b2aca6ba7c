// The user's and the message loop's side of the desktop tests, over the SDK.
#include "tests/windows/DesktopInput.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <deque>
#include <iterator>
#include <map>
#include <utility>

#include "platform/os/win32/Win32Text.h"

namespace desktop_test {
namespace {
// Handles everything already queued for this thread and returns as soon as the queue is empty,
// never waiting; PumpUntil does the waiting.
void PumpWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A typing session: posts its next stroke each time its timer comes, so that the dialog or
// menu has taken the one before.
struct TTyping {
    // The front stroke is posted next and popped once posted; the session ends when the deque is
    // empty.
    std::deque<TStroke> strokes;
    // Runs once, on the first tick, before any stroke; TypeLater never leaves it empty, so the
    // first tick is always recognisable by it.
    std::function<void()> look;
};
// Shared by TypeLater and NextStroke, keyed by the id SetTimer returned; an entry lives until its
// strokes run out.
std::map<UINT_PTR, TTyping>& Typings() {
    static std::map<UINT_PTR, TTyping> typings;
    return typings;
}

// GetFocus sees only this thread's focus, so a window of another thread never gets the stroke;
// with no focus the message goes to the thread's queue with no window.
void Post(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const HWND focus = GetFocus()) {
        PostMessageW(focus, msg, wParam, lParam);
    } else {
        PostThreadMessageW(GetCurrentThreadId(), msg, wParam, lParam);
    }
}

// Gives 0 for a value outside the enumeration.
WPARAM VirtualKey(TKey key) {
    switch (key) {
        case TKey::Down:
            return VK_DOWN;
        case TKey::Right:
            return VK_RIGHT;
        case TKey::Return:
            return VK_RETURN;
        case TKey::Escape:
            return VK_ESCAPE;
        case TKey::Tab:
            return VK_TAB;
    }
    return 0;
}

void PostStroke(const TStroke& stroke) {
    if (stroke.IsKey) {
        const WPARAM key = VirtualKey(stroke.Key);
        // Map type 0 turns the virtual key into its scan code, placed in bits 16 to 23; the low
        // word is a repeat count of 1.
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
        Post(WM_KEYDOWN, key, scan | 1);
        // Bits 30 and 31 set mark the key as down before and now released, as a real key-up
        // carries them.
        Post(WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
    } else {
        // Text arrives as WM_CHAR alone, one message per UTF-16 unit with no key-down, so only
        // windows that read WM_CHAR see it.
        for (wchar_t c : ToWide(stroke.Text)) Post(WM_CHAR, c, 1);
    }
}

void CALLBACK NextStroke(HWND, UINT, UINT_PTR timer, DWORD) {
    TTyping& typing = Typings()[timer];
    // exchange clears look before calling it, so a loop that look runs and that brings this timer
    // back does not call it a second time.
    if (typing.look) {
        std::exchange(typing.look, nullptr)();
        // What is open now takes one stroke after the other without waiting long.
        SetTimer(nullptr, timer, 50, NextStroke);
    }
    // With no strokes left the timer and its entry go; the return is needed because erase leaves
    // `typing` dangling.
    if (typing.strokes.empty()) {
        KillTimer(nullptr, timer);
        Typings().erase(timer);
        return;
    }
    PostStroke(typing.strokes.front());
    typing.strokes.pop_front();
}

std::wstring WindowText(HWND wnd) {
    // One more than the length for the terminator; GetWindowTextW may copy fewer characters, and
    // the resize keeps only what it copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(wnd, text.data(), text.size())));
    return text;
}

bool IsTrayIcon(HWND wnd) {
    wchar_t name[64] = {};
    // A longer name is cut to 63 characters, and a failed call leaves the buffer empty, which
    // never matches.
    GetClassNameW(wnd, name, 64);
    return std::wstring(name).find(L"tray_icon") != std::wstring::npos;
}

// Docked icons are top-level windows; those of the stand-in tray are its children.
BOOL CALLBACK CollectTrayIcon(HWND wnd, LPARAM found) {
    // Returns TRUE so the enumeration goes on over every window.
    if (IsTrayIcon(wnd)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(wnd);
    return TRUE;
}

BOOL CALLBACK CollectTrayIcons(HWND wnd, LPARAM found) {
    // EnumChildWindows visits all descendants, not only direct children, so each top-level window
    // and everything under it is checked once.
    CollectTrayIcon(wnd, found);
    EnumChildWindows(wnd, CollectTrayIcon, found);
    return TRUE;
}
}  // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    // done is checked before the clock, so a condition the last pump made true still returns true
    // at the deadline. With 120 ms and done never true the waits are 50, 50 and 20 ms, then false.
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        // Woken by this thread's messages, and at least every 50 ms for what other programs do.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(end - now, 50ULL)),
                                  QS_ALLINPUT);
        PumpWaiting();
    }
    return true;
}

void PumpFor(int milliseconds) {
    // The condition never holds, so this always pumps the whole time; the false it gets back is
    // dropped.
    PumpUntil([] { return false; }, milliseconds);
}

void TypeLater(int delayMs, std::vector<TStroke> strokes, std::function<void()> look) {
    // A timer without a window runs NextStroke from whatever loop dispatches on this thread then,
    // a modal dialog's or menu's included.
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(delayMs), NextStroke);
    // An empty look becomes a no-op so NextStroke's first tick still finds it set and switches to
    // 50 ms; left empty, the strokes would come delayMs apart.
    if (!look) look = [] {};
    Typings()[timer] = {std::deque<TStroke>(strokes.begin(), strokes.end()), std::move(look)};
}

bool MoveCursor(int x, int y) {
    return SetCursorPos(x, y);
}

HWND ForegroundWindow() {
    return GetForegroundWindow();
}

std::vector<AnsiString> ActiveWindowTexts() {
    const HWND active = GetActiveWindow();
    if (!active) return {};
    // Caption first, then the direct children in Z order; controls nested inside those children
    // are not read.
    std::vector<AnsiString> texts{FromWide(WindowText(active))};
    for (HWND child = GetWindow(active, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(FromWide(WindowText(child)));
    return texts;
}

bool ActiveFieldMasked(int id) {
    const HWND field = GetDlgItem(GetActiveWindow(), id);
    // False when there is no active window or no control with that id.
    return field && (GetWindowLongW(field, GWL_STYLE) & ES_PASSWORD);
}

TFieldState ActiveField(int id) {
    const HWND field = GetDlgItem(GetActiveWindow(), id);
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL writes the start and end into the two DWORDs whose addresses it is handed.
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end),
            static_cast<int>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0))};
}

TBox OpenMenuBox() {
    // The system's class of popup menu windows.
    const HWND menu = FindWindowW(L"#32768", nullptr);
    RECT rect{};
    // A hidden menu window or a failed GetWindowRect gives the all-zero box, the same as no menu.
    if (!menu || !IsWindowVisible(menu) || !GetWindowRect(menu, &rect)) return {};
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::vector<HWND> TrayIconWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectTrayIcons, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

namespace {
BOOL CALLBACK CollectBalloon(HWND window, LPARAM texts) {
    // By the class's name: FindWindow knows only the classes this process registered.
    wchar_t name[32]{};
    GetClassNameW(window, name, std::size(name));
    if (!IsWindowVisible(window) || std::wcscmp(name, L"tooltips_class32") != 0) return TRUE;
    // The tooltip answers WM_GETTEXT with the text it shows; the call crosses processes.
    wchar_t text[512]{};
    DWORD_PTR length = 0;
    // A hung tooltip is given up after two seconds; a failed call or an empty text adds nothing.
    if (SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2'000, &length) &&
        length) {
        reinterpret_cast<std::vector<AnsiString>*>(texts)->push_back(FromWide(text));
    }
    return TRUE;
}
}  // namespace

std::vector<AnsiString> BalloonTexts() {
    std::vector<AnsiString> texts;
    EnumWindows(CollectBalloon, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void ClickTrayIcon(HWND iconWindow) {
    // Both at client point (4, 4); the press carries MK_LBUTTON and the release no button. Posted,
    // so they take effect only when the icon's thread pumps.
    PostMessageW(iconWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(iconWindow, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

void BroadcastTaskbarCreated() {
    // Windows of this thread get the message as a direct call, so they have handled it when this
    // returns; the result is ignored.
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 5'000, nullptr);
}

}  // namespace desktop_test
