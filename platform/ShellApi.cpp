// Forwards Shell_NotifyIcon to the backend installed at start-up.
#include "platform/ShellApi.h"

#include <cassert>

namespace {
std::unique_ptr<TShellApi>& Backend() {
    static std::unique_ptr<TShellApi> backend;
    return backend;
}
}  // namespace

std::unique_ptr<TShellApi> UseShell(std::unique_ptr<TShellApi> shell) {
    // The previous backend, possibly null, goes back to the caller.
    std::swap(Backend(), shell);
    return shell;
}

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
    // Calling before a backend is installed breaks a precondition; debug builds stop here.
    assert(Backend() && "no shell backend installed");
    return Backend()->Shell_NotifyIcon(message, data);
}
