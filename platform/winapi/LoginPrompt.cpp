// Asks the installed login prompt and remembers the hosts whose login was cancelled.
#include "platform/winapi/LoginPrompt.h"

#include <set>

#include "platform/backend/Host.h"

namespace {
// The hosts, exactly as the caller wrote them, whose login the installed prompt cancelled.
struct TCancelled {
    std::set<AnsiString> hosts;
    unsigned prompt = 0;  // the seam's generation they belong to
};

std::set<AnsiString>& Cancelled() {
    static TCancelled cancelled;
    if (cancelled.prompt != LoginPromptSeam().Generation()) {
        cancelled.hosts.clear();
        cancelled.prompt = LoginPromptSeam().Generation();
    }
    return cancelled.hosts;
}
}  // namespace

TSeam<TLoginPrompt>& LoginPromptSeam() {
    static TSeam<TLoginPrompt> seam;
    return seam;
}

std::optional<TLogin> AskLogin(HWND owner, const AnsiString& host) {
    // Once the program's end has begun no dialog opens, and one that the end closed counts as
    // cancelled, though not as the user's no.
    const TLoginPrompt& prompt = LoginPromptSeam().Get();
    if (!prompt || Host().Terminated() || Cancelled().contains(host)) return std::nullopt;
    std::optional<TLogin> login = prompt(owner, host);
    if (Host().Terminated()) return std::nullopt;
    if (!login) Cancelled().insert(host);
    return login;
}

void ForgetCancelledLogins() {
    Cancelled().clear();
}
