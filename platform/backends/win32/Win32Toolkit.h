// The system under the toolkit (backends/WindowsBackends.cpp): the program's command line, the
// thread's message loop and the application's own window, over <windows.h>.
#pragma once

#include "platform/core/System.h"

namespace win32 {
// The program file's name without its folder and extension.
AnsiString ProgramName();
// Gives the units the command line, less the options.
void StartToolkit();
void RunMessageLoop();
void QuitMessageLoops();
void ProcessMessages();
HWND ApplicationWindow(const AnsiString& title);
void StopToolkit();
}  // namespace win32
