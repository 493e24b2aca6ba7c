// The standard streams on Linux: the caller's, as they are.
#include "platform/services/Console.h"

#include <fcntl.h>

TConsoleStreams StartingConsole() {
    return {stdout, stderr};
}

bool HasStandardError() {
    return fcntl(2, F_GETFD) != -1;
}
