// The recording notification area.
#include "platform/backends/fake/FakeShell.h"

BOOL TRecordingShell::Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
    Calls.push_back({message, *data});
    if (OnCall) OnCall(Calls.back());
    return 1;
}
