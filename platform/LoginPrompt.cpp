// Holds the installed login prompt and the hosts whose login was cancelled.
#include "platform/LoginPrompt.h"

#include <set>
#include <utility>

namespace {
TLoginPrompt& Prompt() {
    static TLoginPrompt prompt;
    return prompt;
}

std::set<AnsiString>& Cancelled() {
    static std::set<AnsiString> hosts;  // exactly as the caller wrote them
    return hosts;
}
}  // namespace

TLoginPrompt UseLoginPrompt(TLoginPrompt prompt) {
    std::swap(Prompt(), prompt);
    Cancelled().clear();
    return prompt;
}

std::optional<TLogin> AskLogin(HWND owner, const AnsiString& host) {
    if (!Prompt() || Cancelled().contains(host)) return std::nullopt;
    std::optional<TLogin> login = Prompt()(owner, host);
    if (!login) Cancelled().insert(host);
    return login;
}

void ForgetCancelledLogins() {
    Cancelled().clear();
}
