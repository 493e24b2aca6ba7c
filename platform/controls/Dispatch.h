// The boundary between the message loop and the program: every callback into the program runs
// through Dispatch, so that no exception ever crosses the loop. It names no type of the
// controls, so that a backend file beside the system's own headers can use it.
#pragma once

#include <utility>

namespace dispatch {
// Application.Terminated(): the program's end has begun.
bool ProgramEnding();
// Hands the exception being handled to the application's error box (Application.HandleException);
// one the box itself raises stops here, as nobody is left to tell.
void ReportException() noexcept;
}  // namespace dispatch

// Runs `f`; an exception leaving it goes to the application's error box, and stops there.
// Once the program's end has begun nothing runs any more: the closing line is written and the
// forms are on their way out, while events that were already queued (a second menu command, a
// timer tick) may still come in the loops that unwind.
template <class F>
void Dispatch(F&& f) noexcept {
    if (dispatch::ProgramEnding()) return;
    try {
        std::forward<F>(f)();
    } catch (...) {
        dispatch::ReportException();
    }
}
