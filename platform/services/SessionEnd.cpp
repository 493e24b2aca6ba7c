// The session ending the program: the part every backend shares.
#include "platform/services/SessionEndAction.h"

#include <iostream>

#include "platform/controls/Forms.h"

namespace backend {
// A function-local static, so the end exists, empty, before anything reads or assigns it.
std::function<void()>& SessionEndAction() {
    static std::function<void()> end;
    return end;
}

namespace {
bool ending = false;
}  // namespace

bool EndingForTheSession() {
    return ending;
}

// Once the application has terminated, nothing runs. The flag is up only while end() runs. Every
// exception is caught and written out, so the flag comes down and Terminate is still reached.
void EndForTheSession() {
    if (Application.Terminated()) return;
    if (const std::function<void()>& end = SessionEndAction()) {
        ending = true;
        try {
            end();
        } catch (const std::exception& e) {
            std::cerr << Application.Title << ": " << e.what() << '\n';
        } catch (...) {
            std::cerr << Application.Title << ": the end failed\n";
        }
        ending = false;
    }
    Application.Terminate();
}
}  // namespace backend
