// The Windows backend's implementations of the seams: WinINet for HTTP, the shell's
// notification area, the system's dialogs.
#include "platform/backend/SystemBackends.h"

#include "platform/win32/HttpBackend.h"
#include "platform/win32/Win32Backends.h"

void UseSystemBackends() {
    HttpSeam().Install(MakeWin32WinInet());
    ShellSeam().Install(MakeWin32Shell());
    InputQuerySeam().Install(MakeWin32InputQuery());
    LoginPromptSeam().Install(MakeWin32LoginPrompt());
    ErrorBoxSeam().Install(MakeWin32ErrorBox());
}
