// The Linux backend's implementations of the seams: Qt for the desktop, libcurl for HTTP.
#include "platform/backends/SystemBackends.h"

#include "platform/backends/curl/CurlHttp.h"
#include "platform/backends/qt/QtBackends.h"
#include "platform/backends/qt/QtToolkit.h"
#include "platform/winapi/WinInetHandles.h"

namespace {
// Before main: the application object starts the toolkit before UseSystemBackends.
[[maybe_unused]] const bool toolkitInstalled =
    (ToolkitSeam().Install(MakeQtToolkit()), WindowSystemSeam().Install(MakeQtWindowSystem()),
     true);
}  // namespace

void UseSystemBackends() {
    HttpSeam().Install(MakeWinInet(MakeCurlHttp()));
    ShellSeam().Install(MakeQtShell());
    InputQuerySeam().Install(MakeQtInputQuery());
    LoginPromptSeam().Install(MakeQtLoginPrompt());
    ErrorBoxSeam().Install(MakeQtErrorBox());
}
