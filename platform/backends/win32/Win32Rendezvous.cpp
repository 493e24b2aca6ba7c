// One program per user, log and router on Windows: a named mutex of the session per log and
// router, and a hidden window per running program, titled after its log and router. Windows
// compares the names of files regardless of case, so the log's name is taken in capitals.
// Running programs meet by those windows, of one class, found by their title; a start asks them
// with WM_COPYDATA (SendMessageTimeout, so a program that hangs never keeps a start waiting).
// Which program watches a router is settled by the mutex, held for as long as it watches: a
// mutex cannot be silent, and one whose program died is abandoned, which makes it free.
#include "platform/services/Rendezvous.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/Host.h"
#include "platform/backends/win32/Win32WindowClass.h"
#include "platform/core/SysUtils.h"
#include "platform/os/win32/Win32Text.h"
#include "platform/services/Console.h"
#include "platform/services/RouterClaimSeam.h"

namespace {
constexpr wchar_t ClassName[] = L"ZelmarRendezvous";
// Marks a start's question among whatever else WM_COPYDATA may bring.
constexpr ULONG_PTR Question = 0x5A53'5431;  // "ZST1"

std::string ErrorText(DWORD error) {
    char text[32];
    std::snprintf(text, sizeof text, "error %lu", static_cast<unsigned long>(error));
    return text;
}

// A named mutex of this session, owned by the thread that took it, until it goes.
class TNamedMutex {
  public:
    TNamedMutex() = default;
    // Waits up to `waitMs` for it.
    TNamedMutex(const std::wstring& name, unsigned long waitMs);
    ~TNamedMutex();
    TNamedMutex& operator=(TNamedMutex&& other) noexcept;
    TNamedMutex(const TNamedMutex&) = delete;

    bool Held() const { return held_; }
    // It could not even be made or opened: why, for the user. Empty otherwise.
    const std::string& Problem() const { return problem_; }

  private:
    void* handle_ = nullptr;
    bool held_ = false;
    std::string problem_;
};

enum class TReply {
    Shown,     // it showed its window
    Declined,  // it does not take the start over
    Silent,    // no answer in time (or it hangs)
};

// Listens under its title for as long as it lives; `answer` runs on the GUI thread, from the
// message loop.
class TRendezvousListener {
  public:
    TRendezvousListener(const std::wstring& title, std::function<bool(const std::string&)> answer);
    ~TRendezvousListener();
    TRendezvousListener(const TRendezvousListener&) = delete;
    TRendezvousListener& operator=(const TRendezvousListener&) = delete;

    void Retitle(const std::wstring& title);
    HWND Window() const { return wnd_; }
    // The window's work for a message it gets.
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    std::function<bool(const std::string&)> answer_;
    HWND wnd_;
};

LRESULT CALLBACK Procedure(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* listener =
            reinterpret_cast<TRendezvousListener*>(GetWindowLongPtrW(wnd, GWLP_USERDATA))) {
        return listener->Receive(message, wParam, lParam);
    }
    return DefWindowProcW(wnd, message, wParam, lParam);
}

// `text` in capitals, as Windows compares the names of files and windows.
std::wstring Upper(std::wstring text) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TNamedMutex::TNamedMutex(const std::wstring& name, unsigned long waitMs)
    : handle_(CreateMutexW(nullptr, FALSE, name.c_str())) {
    if (!handle_) {
        problem_ = "cannot make the mutex: " + ErrorText(GetLastError());
        return;
    }
    // Abandoned: its program died holding it, and it is this one's now.
    const DWORD waited = WaitForSingleObject(handle_, waitMs);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

TNamedMutex::~TNamedMutex() {
    if (held_) ReleaseMutex(handle_);
    if (handle_) CloseHandle(handle_);
}

TNamedMutex& TNamedMutex::operator=(TNamedMutex&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(held_, other.held_);
    std::swap(problem_, other.problem_);
    return *this;
}

// The listening windows whose title begins with `prefix` (case does not matter).
std::vector<HWND> ListenersBeginningWith(const std::wstring& prefix) {
    const std::wstring wanted = Upper(prefix);
    std::vector<HWND> found;
    // The title of another program's window is read from the system's copy, without a message,
    // so a program that hangs does not hold this up.
    for (HWND wnd = FindWindowExW(nullptr, nullptr, ClassName, nullptr); wnd;
         wnd = FindWindowExW(nullptr, wnd, ClassName, nullptr)) {
        wchar_t title[256] = {};
        const int length = GetWindowTextW(wnd, title, 256);
        if (Upper(std::wstring(title, length)).rfind(wanted, 0) == 0) found.push_back(wnd);
    }
    return found;
}

// The listening window titled `title`, or null.
HWND FindListener(const std::wstring& title) {
    return FindWindowExW(nullptr, nullptr, ClassName, Upper(title).c_str());
}

// The process of a window.
unsigned long ProcessOf(HWND wnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    return process;
}

// Asks the window to take a start for `address` over, waiting up to `waitMs`.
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

// Says `text` on the standard error when the program has one (a console, or a redirection), in
// a message box otherwise.
void TellUser(const std::string& text) {
    if (HasStandardError()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        return;
    }
    MessageBoxA(nullptr, text.c_str(), "zelmar-status", MB_OK | MB_ICONWARNING);
}

TRendezvousListener::TRendezvousListener(const std::wstring& title,
                                         std::function<bool(const std::string&)> answer)
    : answer_(std::move(answer)) {
    static const win32::TWindowClass windowClass(ClassName, Procedure);
    wnd_ = windowClass.Create(WS_EX_TOOLWINDOW, WS_POPUP, Upper(title).c_str());
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TRendezvousListener::~TRendezvousListener() {
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
    DestroyWindow(wnd_);
}

void TRendezvousListener::Retitle(const std::wstring& title) {
    SetWindowTextW(wnd_, Upper(title).c_str());
}

LRESULT TRendezvousListener::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return DefWindowProcW(wnd_, message, wParam, lParam);
    const auto* question = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!question || question->dwData != Question) return 0;
    const std::string address(static_cast<const char*>(question->lpData), question->cbData);
    return answer_(address) ? 1 : 0;
}

// How long a start waits, in all, for the locks and the answers it needs. A program answers
// from its message loop, which its dialogs keep running, so only a program that hangs lets the
// deadline pass.
constexpr std::chrono::milliseconds AnswerTime{3000};
// How long a wait lasts before a mutex that was taken is tried again.
constexpr std::chrono::milliseconds Retry{20};

std::wstring Hash(const std::wstring& text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const wchar_t c : text) hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
    wchar_t key[17];
    std::swprintf(key, 17, L"%016llx", static_cast<unsigned long long>(hash));
    return key;
}

std::wstring LogKey(const AnsiString& logFile) {
    return L"zelmar-status " + Hash(Upper(ToWide(ExpandFileName(logFile))));
}

std::wstring RouterKey(const AnsiString& address) {
    return Hash(ToWide(address));
}

class TDeadline {
  public:
    TDeadline() : end_(std::chrono::steady_clock::now() + AnswerTime) {}
    unsigned long LeftMs() const {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<unsigned long>(left.count()) : 0;
    }
    bool Pause() const {
        std::this_thread::sleep_for(
            std::min<std::chrono::milliseconds>(Retry, std::chrono::milliseconds(LeftMs())));
        return LeftMs() > 0;
    }

  private:
    std::chrono::steady_clock::time_point end_;
};
}  // namespace

class TRendezvous::TState {
  public:
    TState(const AnsiString& logFile, const AnsiString& address)
        : key_(LogKey(logFile)),
          listener_(key_, [this](const std::string& asked) { return Answer(asked); }),
          claim_(RouterClaimSeam(), [this](const AnsiString& routerAddress) {
              return ClaimFromDialog(routerAddress);
          }) {
        TDeadline deadline;
        if (!address.empty()) {
            EndUnlessClaimed(address, deadline);
            return;
        }
        // Two starts without an address at the same moment do not both find nobody: each asks
        // under this mutex, which a start that hangs holds only until the others' deadline.
        const TNamedMutex asking(L"Local\\" + key_, deadline.LeftMs());
        for (HWND wnd : ListenersBeginningWith(key_)) {
            if (wnd == listener_.Window()) continue;
            if (AskListener(wnd, "", deadline.LeftMs()) == TReply::Shown) {
                ended = 0;
                return;
            }
        }
    }

    TAnswer answer;
    std::optional<int> ended;

  private:
    enum class TClaim { Claimed, Shown, Silent };

    // A start that asks before Serve is declined: it asks again until its deadline.
    bool Answer(const AnsiString& address) {
        bool taken = false;
        Host().Dispatch([&] { taken = answer && answer(address); });
        return taken;
    }

    void EndUnlessClaimed(const AnsiString& address, const TDeadline& deadline) {
        switch (Claim(address, deadline)) {
            case TClaim::Claimed:
                break;
            case TClaim::Shown:
                ended = 0;
                break;
            case TClaim::Silent:
                ended = 1;
                break;
        }
    }

    bool ClaimFromDialog(const AnsiString& address) {
        const TDeadline deadline;
        if (router_.Held() || watched_) return Claim(address, deadline) == TClaim::Claimed;
        // Confirmed while this program watches nothing yet: the start ends as one given that
        // address.
        EndUnlessClaimed(address, deadline);
        return !ended;
    }

    // Takes the router's mutex; while another program holds it, asks that program to show its
    // window until it does or the deadline passes.
    TClaim Claim(const AnsiString& address, const TDeadline& deadline) {
        if (router_.Held() && routerAddress_ == address) return TClaim::Claimed;
        const std::wstring router = key_ + L" " + RouterKey(address);
        unsigned long holder = 0;
        for (;;) {
            TNamedMutex lock(L"Local\\" + router, 0);
            if (lock.Held() || !lock.Problem().empty()) {
                if (!lock.Problem().empty()) {
                    TellUser("zelmar-status: " + lock.Problem() + ": another program may watch " +
                             address + " too");
                }
                router_ = std::move(lock);  // lets go of the router watched so far
                routerAddress_ = address;
                watched_ = true;
                title_ = router;
                listener_.Retitle(title_);
                return TClaim::Claimed;
            }
            if (HWND wnd = FindListener(router)) {
                holder = ProcessOf(wnd);
                switch (AskListener(wnd, address, deadline.LeftMs())) {
                    case TReply::Shown:
                        return TClaim::Shown;
                    case TReply::Declined:
                        break;
                    case TReply::Silent:
                        return Silent(address, holder);
                }
            }
            // Declined, or its window is not titled yet: the mutex may change hands meanwhile.
            if (!deadline.Pause()) return Silent(address, holder);
        }
    }

    static TClaim Silent(const AnsiString& address, unsigned long holder) {
        const std::string who =
            holder ? "process " + std::to_string(holder) : std::string("another program");
        TellUser("zelmar-status: " + who + " watches " + address + " and did not answer within " +
                 std::to_string(AnswerTime.count() / 1000) + " s");
        return TClaim::Silent;
    }

    std::wstring key_;
    std::wstring title_ = key_;
    TRendezvousListener listener_;
    TNamedMutex router_;
    AnsiString routerAddress_;
    bool watched_ = false;  // a router was this program's once
    const TOverride<TRouterClaim> claim_;
};

TRendezvous::TRendezvous(const AnsiString& logFile, const AnsiString& address)
    : state_(std::make_unique<TState>(logFile, address)) {}

TRendezvous::~TRendezvous() = default;

std::optional<int> TRendezvous::Ended() const {
    return state_->ended;
}

void TRendezvous::Serve(TAnswer answer) {
    state_->answer = std::move(answer);
}
