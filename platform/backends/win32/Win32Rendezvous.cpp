// One program per user, log and router on Windows: a named mutex of the session per log and
// router (NativeRendezvous), and a hidden window per running program, titled after its log
// and router. Windows compares the names of files regardless of case, so the log's name is
// taken in capitals.
#include "platform/services/Rendezvous.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/backend/Host.h"
#include "platform/backends/win32/Win32NativeRendezvous.h"
#include "platform/core/SysUtils.h"
#include "platform/os/win32/Win32Text.h"
#include "platform/services/RouterClaimSeam.h"

namespace {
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
    return L"zelmar-status " + Hash(win32::Upper(ToWide(ExpandFileName(logFile))));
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
        const win32::TNamedMutex asking(L"Local\\" + key_, deadline.LeftMs());
        for (HWND wnd : win32::ListenersBeginningWith(key_)) {
            if (wnd == listener_.Window()) continue;
            if (win32::AskListener(wnd, "", deadline.LeftMs()) == win32::TReply::Shown) {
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
            win32::TNamedMutex lock(L"Local\\" + router, 0);
            if (lock.Held() || !lock.Problem().empty()) {
                if (!lock.Problem().empty()) {
                    win32::TellUser("zelmar-status: " + lock.Problem() +
                                    ": another program may watch " + address + " too");
                }
                router_ = std::move(lock);  // lets go of the router watched so far
                routerAddress_ = address;
                watched_ = true;
                title_ = router;
                listener_.Retitle(title_);
                return TClaim::Claimed;
            }
            if (HWND wnd = win32::FindListener(router)) {
                holder = win32::ProcessOf(wnd);
                switch (win32::AskListener(wnd, address, deadline.LeftMs())) {
                    case win32::TReply::Shown:
                        return TClaim::Shown;
                    case win32::TReply::Declined:
                        break;
                    case win32::TReply::Silent:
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
        win32::TellUser("zelmar-status: " + who + " watches " + address +
                        " and did not answer within " + std::to_string(AnswerTime.count() / 1000) +
                        " s");
        return TClaim::Silent;
    }

    std::wstring key_;
    std::wstring title_ = key_;
    win32::TRendezvousListener listener_;
    win32::TNamedMutex router_;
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
