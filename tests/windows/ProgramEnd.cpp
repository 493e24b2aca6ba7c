// WM_QUIT for the tests, by PostQuitMessage and PeekMessage.
#include "tests/windows/ProgramEnd.h"

#include <windows.h>

void BeginProgramEnd() {
    PostQuitMessage(0);
}

void ForgetProgramEnd() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
