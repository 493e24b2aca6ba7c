// The recording notification area.
#include "platform/backends/fake/FakeShell.h"

// Stored before OnCall runs, so it stays recorded even when OnCall throws.
bool TRecordingShell::Notify(TTrayAction action, const TTrayRecord& icon) {
    Calls.push_back({action, icon});
    if (OnCall) OnCall(Calls.back());
    return true;
}
