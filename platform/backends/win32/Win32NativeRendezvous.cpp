// The rendezvous over windows of one class, found by their title, WM_COPYDATA and named mutexes.
#include "platform/backends/win32/Win32NativeRendezvous.h"

#include "platform/services/Console.h"

#include <windows.h>

#include <cstdio>
#include <utility>

namespace win32 {
namespace {
// Windows of this class are the only ones ListenersBeginningWith and FindListener search; the
// constructor registers it the first time a listener is made.
constexpr wchar_t ClassName[] = L"ZelmarRendezvous";
// Marks a start's question among whatever else WM_COPYDATA may bring.
constexpr ULONG_PTR Question = 0x5A53'5431;  // "ZST1"

// Until the constructor stores the listener in the window's user data, and after the destructor
// clears it, each message gets the default handling, so one arriving during CreateWindowExW never
// reaches a half-built listener.
LRESULT CALLBACK Procedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* listener =
            reinterpret_cast<TRendezvousListener*>(GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
        return listener->Receive(message, wParam, lParam);
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

// For example, 5 gives "error 5".
std::string ErrorText(DWORD error) {
    char text[32];
    std::snprintf(text, sizeof text, "error %lu", static_cast<unsigned long>(error));
    return text;
}
}  // namespace

// Titles are stored and searched in upper case, so finding a listener ignores case: "abc" and
// "ABC" name the same one.
std::wstring Upper(std::wstring text) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TNamedMutex::TNamedMutex(const std::wstring& name, unsigned long waitMs)
    : handle_(CreateMutexW(nullptr, FALSE, name.c_str())) {
    // Without a handle, problem_ gives the reason and no wait is made.
    if (!handle_) {
        problem_ = "cannot make the mutex: " + ErrorText(GetLastError());
        return;
    }
    // Abandoned: its program died holding it, and it is this one's now.
    const DWORD waited = WaitForSingleObject(handle_, waitMs);
    // A time-out or a failed wait leaves it unheld, and held_ alone decides whether the destructor
    // releases it.
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

TNamedMutex::~TNamedMutex() {
    // Only the owning thread may release it, so it is released only when held, and before the
    // handle closes.
    if (held_) ReleaseMutex(handle_);
    if (handle_) CloseHandle(handle_);
}

TNamedMutex::TNamedMutex(TNamedMutex&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      held_(std::exchange(other.held_, false)),
      problem_(std::move(other.problem_)) {}

// Swapping gives this object's old handle to `other`, whose destructor then releases and closes
// it.
TNamedMutex& TNamedMutex::operator=(TNamedMutex&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(held_, other.held_);
    std::swap(problem_, other.problem_);
    return *this;
}

std::vector<HWND> ListenersBeginningWith(const std::wstring& prefix) {
    const std::wstring wanted = Upper(prefix);
    std::vector<HWND> found;
    // The title of another program's window is read from the system's copy, without a message,
    // so a program that hangs does not hold this up.
    for (HWND wnd = FindWindowExW(nullptr, nullptr, ClassName, nullptr); wnd;
         wnd = FindWindowExW(nullptr, wnd, ClassName, nullptr)) {
        wchar_t title[256] = {};
        // Titles are cut at 255 characters, and a failed read gives an empty title, which only an
        // empty prefix matches.
        const int length = GetWindowTextW(wnd, title, 256);
        if (Upper(std::wstring(title, length)).rfind(wanted, 0) == 0) found.push_back(wnd);
    }
    return found;
}

HWND FindListener(const std::wstring& title) {
    // The title is upper-cased like the stored ones; the first such window, or null.
    return FindWindowExW(nullptr, nullptr, ClassName, Upper(title).c_str());
}

unsigned long ProcessOf(HWND wnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    return process;
}

// The address goes without a terminating zero, and Receive rebuilds it from cbData; a listener
// that hangs or takes longer than waitMs counts as Silent, a reply of 1 as Shown, any other as
// Declined.
TReply AskListener(HWND wnd, const std::string& address, unsigned long waitMs) {
    COPYDATASTRUCT question{Question, static_cast<DWORD>(address.size()),
                            const_cast<char*>(address.data())};
    DWORD_PTR taken = 0;
    if (!SendMessageTimeoutW(wnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&question),
                             SMTO_ABORTIFHUNG, waitMs, &taken)) {
        return TReply::Silent;
    }
    return taken == 1 ? TReply::Shown : TReply::Declined;
}

void TellUser(const std::string& text) {
    if (HasStandardError()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        return;
    }
    // With no standard error to write to, the text goes to a warning box.
    MessageBoxA(nullptr, text.c_str(), "zelmar-status", MB_OK | MB_ICONWARNING);
}

TRendezvousListener::TRendezvousListener(const std::wstring& title,
                                         std::function<bool(const std::string&)> answer)
    : answer_(std::move(answer)) {
    static const bool registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        cls.lpfnWndProc = Procedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = ClassName;
        return RegisterClassExW(&cls) != 0;
    }();
    (void)registered;
    // A tool window created without WS_VISIBLE stays hidden and off the taskbar; only its title
    // and class matter to the other side.
    wnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, Upper(title).c_str(), WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TRendezvousListener::~TRendezvousListener() {
    // Cleared first, so messages sent while the window is destroyed get the default handling
    // rather than this half-destroyed listener.
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
    DestroyWindow(wnd_);
}

void TRendezvousListener::Retitle(const std::wstring& title) {
    SetWindowTextW(wnd_, Upper(title).c_str());
}

LRESULT TRendezvousListener::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return DefWindowProcW(wnd_, message, wParam, lParam);
    const auto* question = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Copied data without the Question tag gets 0, which AskListener reads as Declined.
    if (!question || question->dwData != Question) return 0;
    const std::string address(static_cast<const char*>(question->lpData), question->cbData);
    return answer_(address) ? 1 : 0;
}
}  // namespace win32
