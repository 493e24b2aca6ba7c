// Shows the installed error box.
#include "platform/ErrorBox.h"

#include <iostream>

#include "platform/Forms.h"
#include "platform/backend/Dialogs.h"

TSeam<TErrorBox>& ErrorBoxSeam() {
    static TSeam<TErrorBox> seam;
    return seam;
}

void ShowErrorBox(const AnsiString& caption, const AnsiString& message) {
    // Once the program's end has begun nobody is left to answer a box: the message only goes to
    // the standard error.
    const TErrorBox& box = ErrorBoxSeam().Get();
    if (box && !Application.Terminated()) {
        box(caption, message);
    } else {
        std::cerr << caption << ": " << message << '\n';
    }
}
