// The session ending the program: the part every backend shares.
#include "platform/backend/SessionEnd.h"

#include <iostream>

#include "platform/controls/Forms.h"

namespace backend {
std::function<void()>& SessionEndAction() {
    static std::function<void()> end;
    return end;
}

void EndForTheSession() {
    // Once the end has begun the action does not run again.
    if (Application.Terminated()) return;
    if (const std::function<void()>& end = SessionEndAction()) {
        // A failing action is only reported on standard error; Terminate still follows.
        try {
            end();
        } catch (const std::exception& e) {
            std::cerr << Application.Title << ": " << e.what() << '\n';
        } catch (...) {
            std::cerr << Application.Title << ": the end failed\n";
        }
    }
    Application.Terminate();
}
}  // namespace backend
