// The session's end on Windows: the system's announcement runs the program's end.
#include "platform/services/SessionEnd.h"

#include "platform/backends/win32/Win32NativeSessionEnd.h"
#include "platform/services/SessionEndAction.h"

void CatchEndSignals() {
    // Windows has no signals to catch early: the console's events come on a thread of their
    // own, and OnSessionEnd takes them.
}

void OnSessionEnd(std::function<void()> end) {
    backend::SessionEndAction() = std::move(end);
    win32::WatchSessionEnd(backend::EndForTheSession);
}
