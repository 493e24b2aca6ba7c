// The Linux backend's implementations of the seams: Qt for the desktop, libcurl for HTTP.
#include "platform/backend/SystemBackends.h"

#include "platform/curl/CurlWinInet.h"
#include "platform/qt/QtBackends.h"

void UseSystemBackends() {
    HttpSeam().Install(MakeCurlWinInet());
    ShellSeam().Install(MakeQtShell());
    InputQuerySeam().Install(MakeQtInputQuery());
    LoginPromptSeam().Install(MakeQtLoginPrompt());
    ErrorBoxSeam().Install(MakeQtErrorBox());
}
