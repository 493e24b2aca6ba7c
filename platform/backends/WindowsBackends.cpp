// The Windows backend's implementations of the seams: WinINet for HTTP, the shell's
// notification area, the system's dialogs.
#include "platform/backends/SystemBackends.h"

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32Toolkit.h"
#include "platform/backends/win32/Win32Windows.h"
#include "platform/winapi/WinInetHandles.h"

namespace {
// Before main: the application object starts the toolkit before UseSystemBackends.
[[maybe_unused]] const bool toolkitInstalled =
    (ToolkitSeam().Install(MakeWin32Toolkit()), WindowSystemSeam().Install(MakeWin32WindowSystem()),
     true);
}  // namespace

void UseSystemBackends() {
    HttpSeam().Install(MakeWinInet(MakeWin32Http()));
    ShellSeam().Install(MakeWin32Shell());
    InputQuerySeam().Install(MakeWin32InputQuery());
    LoginPromptSeam().Install(MakeWin32LoginPrompt());
    ErrorBoxSeam().Install(MakeWin32ErrorBox());
}
