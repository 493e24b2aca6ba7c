// The dispatch boundary's two questions to the application object.
#include "platform/controls/Dispatch.h"

#include "platform/controls/Forms.h"

bool dispatch::ProgramEnding() {
    return Application.Terminated();
}

void dispatch::ReportException() noexcept {
    try {
        Application.HandleException();
    } catch (...) {
        // The error box itself failed; there is nobody left to tell.
    }
}
