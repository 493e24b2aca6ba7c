// The boundary between Qt's event loop and the program: every callback into the program runs
// through Dispatch, so that no exception ever crosses the loop.
#pragma once

#include <utility>

#include "platform/Forms.h"

// Runs `f`; an exception leaving it goes to the application's error box, and stops there.
template <class F>
void Dispatch(F&& f) noexcept {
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
