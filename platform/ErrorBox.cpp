// Holds the installed error box.
#include "platform/ErrorBox.h"

#include <iostream>
#include <utility>

#include "platform/Forms.h"

namespace {
TErrorBox& Box() {
    static TErrorBox box;
    return box;
}
}  // namespace

TErrorBox UseErrorBox(TErrorBox box) {
    std::swap(Box(), box);
    return box;
}

void ShowErrorBox(const AnsiString& caption, const AnsiString& message) {
    // Once the program's end has begun nobody is left to answer a box: the message only goes to
    // the standard error.
    if (Box() && !Application.Terminated()) {
        Box()(caption, message);
    } else {
        std::cerr << caption << ": " << message << '\n';
    }
}
