// Forwards Shell_NotifyIcon to the implementation installed in the seam.
#include "platform/winapi/ShellApi.h"

#include <cassert>

#include "platform/backend/Shell.h"

TSeam<std::unique_ptr<TShellApi>>& ShellSeam() {
    static TSeam<std::unique_ptr<TShellApi>> seam;
    return seam;
}

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
    assert(ShellSeam().Get() && "no shell backend installed");
    return ShellSeam().Get()->Shell_NotifyIcon(message, data);
}
