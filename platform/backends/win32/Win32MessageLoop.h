// What the Win32 message loop offers the other Win32 parts besides platform/backend/MessageLoop.h.
#pragma once

#include <functional>

namespace win32 {
// Runs `call` on the GUI thread, from its message loop or any loop nested in it (a dialog's, a
// menu's). May be called from any thread, once the GUI thread has used a timer or a wait. A call
// still queued when the program ends is dropped unrun.
void CallFromLoop(std::function<void()> call);
}  // namespace win32
