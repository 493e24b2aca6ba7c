// The program's end as the application object knows it.
#include "platform/backend/MessageLoop.h"
#include "platform/controls/Forms.h"

bool ProgramEnding() {
    return Application.Terminated();
}
