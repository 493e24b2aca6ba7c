// Holds the installed login prompt and the hosts whose login was cancelled.
#include "platform/LoginPrompt.h"

#include <set>
#include <utility>

#include "platform/Forms.h"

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
    // Once the program's end has begun no dialog opens, and one that the end closed counts as
    // cancelled, though not as the user's no.
    if (!Prompt() || Application.Terminated() || Cancelled().contains(host)) return std::nullopt;
    std::optional<TLogin> login = Prompt()(owner, host);
    if (Application.Terminated()) return std::nullopt;
    if (!login) Cancelled().insert(host);
    return login;
}

void ForgetCancelledLogins() {
    Cancelled().clear();
}
