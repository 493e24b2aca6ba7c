// What every backend's watch of the session's end shares: the program's own end, and how it is
// run when the session ends the program (platform/services/SessionEnd.h).
#pragma once

#include <functional>

namespace backend {
// The end OnSessionEnd was given; empty for none.
std::function<void()>& SessionEndAction();
// Runs that end once, unless the program's end has begun already, and ends the program. An
// error it raises goes to the standard error only: nobody is left to answer a box.
void EndForTheSession();
// True while EndForTheSession runs the end: a box the end would show goes to the standard
// error too.
bool EndingForTheSession();
}  // namespace backend
