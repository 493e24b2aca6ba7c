// Loop timers and the modal wait over a message-only window of the GUI thread: its timers are
// SetTimer's, the calls other threads hand in are messages posted to it, and a wait is a nested
// GetMessage loop. Dialogs and menus run loops of their own that dispatch the window's messages
// as well, so a timer ticks and a call comes in whichever loop runs.
#include <windows.h>

#include <cassert>
#include <map>

#include "platform/backend/MessageLoop.h"
#include "platform/backends/win32/Win32MessageLoop.h"
#include "platform/backends/win32/Win32WindowClass.h"

namespace {
constexpr UINT CallMessage = WM_APP + 1;  // lParam: a std::function<void()> to run and delete

std::map<UINT_PTR, std::function<void()>*>& Timers() {
    static std::map<UINT_PTR, std::function<void()>*> timers;
    return timers;
}

LRESULT CALLBACK LoopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        // One shot: the timer is killed before the call, which may start it again or destroy it.
        KillTimer(window, wParam);
        auto it = Timers().find(wParam);
        if (it == Timers().end()) return 0;
        const std::function<void()> call = *it->second;
        Timers().erase(it);
        call();
        return 0;
    }
    if (message == CallMessage) {
        const std::unique_ptr<std::function<void()>> call(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*call)();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The GUI thread's message-only window, made by the first timer or wait.
HWND LoopWindow() {
    static const HWND window =
        win32::TWindowClass(L"ZelmarMessageLoop", LoopProc).Create(0, 0, L"", HWND_MESSAGE);
    assert(window && "the message loop's window could not be made");
    return window;
}
}  // namespace

void win32::CallFromLoop(std::function<void()> call) {
    auto* posted = new std::function<void()>(std::move(call));
    if (!PostMessageW(LoopWindow(), CallMessage, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

class TLoopTimerPrivate {
  public:
    explicit TLoopTimerPrivate(std::function<void()> onTimeout) : onTimeout(std::move(onTimeout)) {}
    std::function<void()> onTimeout;
    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
};

TLoopTimer::TLoopTimer(std::function<void()> OnTimeout)
    : d_(std::make_unique<TLoopTimerPrivate>(std::move(OnTimeout))) {}

TLoopTimer::~TLoopTimer() {
    Stop();
}

void TLoopTimer::Start(long milliseconds) {
    // The timer's number is its own address: unique while it lives, and Stop forgets it.
    SetTimer(LoopWindow(), d_->Id(), static_cast<UINT>(milliseconds < 0 ? 0 : milliseconds),
             nullptr);
    Timers()[d_->Id()] = &d_->onTimeout;
}

void TLoopTimer::Stop() {
    if (Timers().erase(d_->Id())) KillTimer(LoopWindow(), d_->Id());
}

class TModalWaitPrivate {
  public:
    bool finished = false;
};

TModalWait::TModalWait() : d_(std::make_unique<TModalWaitPrivate>()) {}

TModalWait::~TModalWait() = default;

bool TModalWait::Run() {
    LoopWindow();  // so that other threads can call in while this waits
    MSG message;
    while (!d_->finished) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program's end began (WM_QUIT): it is posted again for the loop outside this
            // one, which ends in turn, and so a later wait meets it at once too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return d_->finished;
        }
        if (got == -1) return d_->finished;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void TModalWait::Finish() {
    d_->finished = true;
}
