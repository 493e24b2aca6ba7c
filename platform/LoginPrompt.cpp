// Holds the installed login prompt.
#include "platform/LoginPrompt.h"

#include <utility>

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
    if (!Prompt()) return std::nullopt;
    return Prompt()(owner, host);
}
