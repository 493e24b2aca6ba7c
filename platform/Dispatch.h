// The boundary between the message loop and the program: every callback into the program runs
// through Dispatch, so that no exception ever crosses the loop.
#pragma once

#include <utility>

#include "platform/Forms.h"

// Runs `f`; an exception leaving it goes to the application's error box, and stops there.
// Once the program's end has begun nothing runs any more: the closing line is written and the
// forms are on their way out, while events that were already queued (a second menu command, a
// timer tick) may still come in the loops that unwind.
template <class F>
void Dispatch(F&& f) noexcept {
    if (Application.Terminated()) return;
    try {
        std::forward<F>(f)();
    } catch (...) {
        try {
            Application.HandleException();
        } catch (...) {
            // The error box itself failed; there is nobody left to tell.
        }
    }
}
