// The console the program was started from, for what its command line prints. A Windows program
// of the desktop's kind gets no console of its own, and a command prompt that starts one hands
// it no standard handles unless the command line redirects them: what it prints to standard
// output goes nowhere unless it writes to its starter's console. On Linux the standard streams
// are whatever the caller gave.
#pragma once

#include <cstdio>

struct TConsoleStreams {
    std::FILE* Output;
    std::FILE* Error;
};

// Where the command line prints: standard output and standard error where the caller gave them
// (a console, a terminal, or a file or pipe it redirected them to), the console of the process
// that started the program in place of one that leads nowhere. Started by the desktop
// (Explorer, the Run key), with no console behind it, the program opens none: what it prints
// then goes nowhere.
TConsoleStreams StartingConsole();

// Whether standard error leads anywhere (a console, a terminal, a file or a pipe): when it does
// not, as for a Windows program started by the desktop, a message for the user needs a window.
bool HasStandardError();
