// Holds the installed error box.
#include "platform/ErrorBox.h"

#include <iostream>
#include <utility>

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
    if (Box()) {
        Box()(caption, message);
    } else {
        std::cerr << caption << ": " << message << '\n';
    }
}
