// The session's end on Windows: the end runs once, unless the program's end has begun already,
// and the program ends.
#include "platform/SessionEnd.h"

#include <iostream>

#include "platform/controls/Forms.h"
#include "platform/win32/NativeSessionEnd.h"

namespace {
std::function<void()>& End() {
    static std::function<void()> end;
    return end;
}

void RunEnd() {
    if (Application.Terminated()) return;
    if (End()) {
        try {
            End()();
        } catch (const std::exception& e) {
            std::cerr << Application.Title << ": " << e.what() << '\n';
        } catch (...) {
            std::cerr << Application.Title << ": the end failed\n";
        }
    }
    Application.Terminate();
}
}  // namespace

void CatchEndSignals() {
    // Windows has no signals to catch early: the console's events come on a thread of their
    // own, and OnSessionEnd takes them.
}

void OnSessionEnd(std::function<void()> end) {
    End() = std::move(end);
    win32::WatchSessionEnd(RunEnd);
}
