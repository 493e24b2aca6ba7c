// Shows the installed error box.
#include "platform/controls/ErrorBox.h"

#include <iostream>

#include "platform/backend/Dialogs.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/Forms.h"

TSeam<TErrorBox>& ErrorBoxSeam() {
    static TSeam<TErrorBox> seam;
    return seam;
}

void ShowErrorBox(const AnsiString& caption, const AnsiString& message) {
    // Once the program's end has begun nobody is left to answer a box, nor while the session
    // ends the program (the session would wait for it): the message only goes to the standard
    // error.
    const TErrorBox& box = ErrorBoxSeam().Get();
    if (box && !Application.Terminated() && !Toolkit().EndingForTheSession()) {
        box(caption, message);
    } else {
        std::cerr << caption << ": " << message << '\n';
    }
}
