// Holds the installed login prompt.
#include "platform/LoginPrompt.h"

#include <utility>

#include "platform/Forms.h"

namespace {
TLoginPrompt& Prompt() {
    static TLoginPrompt prompt;
    return prompt;
}
}  // namespace

TLoginPrompt UseLoginPrompt(TLoginPrompt prompt) {
    std::swap(Prompt(), prompt);
    return prompt;
}

std::optional<TLogin> AskLogin(HWND owner, const AnsiString& host) {
    // Once the program's end has begun no dialog opens, and one that the end closed counts as
    // cancelled.
    if (!Prompt() || Application.Terminated()) return std::nullopt;
    std::optional<TLogin> login = Prompt()(owner, host);
    if (Application.Terminated()) return std::nullopt;
    return login;
}
