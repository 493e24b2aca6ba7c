// The rendezvous over windows of one class, found by their title, and WM_COPYDATA.
#include "platform/win32/NativeRendezvous.h"

#include <windows.h>

namespace win32 {
namespace {
constexpr wchar_t ClassName[] = L"ZelmarRendezvous";
// Marks a start's question among whatever else WM_COPYDATA may bring.
constexpr ULONG_PTR Question = 0x5A53'5431;  // "ZST1"
constexpr UINT AnswerMs = 3000;

std::wstring Title(const std::wstring& key) {
    std::wstring title = key;
    CharUpperBuffW(title.data(), static_cast<DWORD>(title.size()));
    return title;
}

// Sends each message to the listener stored in the window's user data. Messages that arrive before
// the constructor stores it, such as those sent during CreateWindowExW, get default processing, as
// do those after the destructor clears it.
LRESULT CALLBACK Procedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* listener =
            reinterpret_cast<TRendezvousListener*>(GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
        return listener->Receive(message, wParam, lParam);
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}
}  // namespace

// The mutex is created unowned and taken by the wait, up to 6000 ms (2 * AnswerMs). An abandoned
// mutex still counts as held; on a timeout the start goes on without it and nothing is released.
TRendezvousLock::TRendezvousLock()
    : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\zelmar-status-rendezvous")) {
    // A program that hangs holding it must not keep every later start waiting.
    if (mutex_) held_ = WaitForSingleObject(mutex_, 2 * AnswerMs) != WAIT_TIMEOUT;
}

TRendezvousLock::~TRendezvousLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
}

// Walks every top-level window of ClassName with this exact title, passing the last one found as
// the start of the next search. Each window has up to AnswerMs; a hung one is skipped at once
// (SMTO_ABORTIFHUNG). Only a result of exactly 1 counts as a taker.
bool AskListeners(const std::wstring& key, const std::string& address) {
    const std::wstring title = Title(key);
    // Only the address's bytes go, with no terminating null; Receive rebuilds the string from
    // cbData.
    COPYDATASTRUCT question{Question, static_cast<DWORD>(address.size()),
                            const_cast<char*>(address.data())};
    for (HWND wnd = FindWindowExW(nullptr, nullptr, ClassName, title.c_str()); wnd;
         wnd = FindWindowExW(nullptr, wnd, ClassName, title.c_str())) {
        DWORD_PTR taken = 0;
        if (SendMessageTimeoutW(wnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&question),
                                SMTO_ABORTIFHUNG, AnswerMs, &taken) &&
            taken == 1) {
            return true;
        }
    }
    return false;
}

TRendezvousListener::TRendezvousListener(const std::wstring& key,
                                         std::function<bool(const std::string&)> answer)
    : answer_(std::move(answer)) {
    // Registered once per process, on the first listener; the static's initialization is
    // thread-safe.
    static const bool registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        cls.lpfnWndProc = Procedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = ClassName;
        return RegisterClassExW(&cls) != 0;
    }();
    (void)registered;
    // A zero-sized popup tool window that is never shown, so it appears nowhere. It stays a
    // top-level window, because FindWindowExW with no parent searches only those.
    wnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, Title(key).c_str(), WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // From here Procedure routes to Receive, so this object must stay put; copying is deleted.
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TRendezvousListener::~TRendezvousListener() {
    // Cleared before DestroyWindow, so the messages of the destruction go to DefWindowProcW, not
    // to a listener being torn down.
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
    DestroyWindow(wnd_);
}

LRESULT TRendezvousListener::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return DefWindowProcW(wnd_, message, wParam, lParam);
    const auto* question = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // A WM_COPYDATA without the Question marker gets 0, which AskListeners reads as no.
    if (!question || question->dwData != Question) return 0;
    // Copied out, since lpData is valid only while the message is handled.
    const std::string address(static_cast<const char*>(question->lpData), question->cbData);
    return answer_(address) ? 1 : 0;
}
}  // namespace win32
