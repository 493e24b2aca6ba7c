// One program per user, log and router on Windows: the running programs that keep a log listen
// under its full name, which Windows compares regardless of case, as it does the files.
#include "platform/Rendezvous.h"

#include "platform/controls/Dispatch.h"
#include "platform/core/SysUtils.h"
#include "platform/win32/NativeRendezvous.h"
#include "platform/win32/Text.h"

class TRendezvous::TListener {
  public:
    explicit TListener(const std::wstring& key)
        : window_(key, [this](const std::string& address) { return Answer(address); }) {}
    TAnswer answer;

  private:
    // A start that asks before Serve is answered no: it runs on its own.
    bool Answer(const AnsiString& address) {
        bool taken = false;
        Dispatch([&] { taken = answer && answer(address); });
        return taken;
    }

    win32::TRendezvousListener window_;
};

TRendezvous::TRendezvous(const AnsiString& logFile, const AnsiString& address) {
    const std::wstring key = L"zelmar-status " + ToWide(ExpandFileName(logFile));
    const win32::TRendezvousLock lock;
    if (win32::AskListeners(key, address)) {
        handedOver_ = true;
        return;
    }
    listener_ = std::make_unique<TListener>(key);
}

TRendezvous::~TRendezvous() = default;

bool TRendezvous::HandedOver() const {
    return handedOver_;
}

void TRendezvous::Serve(TAnswer answer) {
    if (listener_) listener_->answer = std::move(answer);
}
