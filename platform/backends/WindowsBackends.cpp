// The Windows backend's implementations of the seams: WinINet for HTTP, the shell's
// notification area, the system's dialogs.
#include "platform/backends/SystemBackends.h"

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32HttpBackend.h"

void UseSystemBackends() {
    HttpSeam().Install(MakeWin32WinInet());
    ShellSeam().Install(MakeWin32Shell());
    InputQuerySeam().Install(MakeWin32InputQuery());
    LoginPromptSeam().Install(MakeWin32LoginPrompt());
    ErrorBoxSeam().Install(MakeWin32ErrorBox());
}
