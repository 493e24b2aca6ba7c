// zelmar-status: watches a home router's WAN connection from the desktop's notification area.
// Usage: zelmar-status [router address]; without an address the program asks for one.
#include "app/uHidden.h"
#include "app/uInternet.h"
#include "app/uMain.h"
#include "app/uZelmar.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/Forms.h"
#include "platform/LoginPrompt.h"
#include "platform/SessionEnd.h"
#include "platform/ShellApi.h"
#include "platform/WinInet.h"

int main(int argc, char** argv) {
    // Before anything starts a thread.
    CatchEndSignals();

    // The platform first: the toolkit, then the command line the units read (once the toolkit
    // exists), then the real backends of every seam.
    Application.Initialize();
    SetCommandLine(argc, argv);
    UseWinInet(MakeCurlWinInet());
    UseShell(MakeQtShell());
    UseInputQuery(MakeQtInputQuery());
    UseLoginPrompt(MakeQtLoginPrompt());
    UseErrorBox(MakeQtErrorBox());

    // The units' start-up, in their order: uInternet, uZelmar, RotatedTextPanel and TrayIcon
    // have nothing to do but open the session and hide the application's window.
    uZelmar::Initialize();
    uHidden::Initialize();

    Application.Title = "Zelmar Connection Status";
    Application.CreateForm(Form_Hidden);
    // Ended by the session (a signal, the session manager, the display going away): as "&Close"
    // ends it. Nothing is dispatched before Form_Zelmar, which "&Close" reads, is set.
    OnSessionEnd([] { Form_Hidden->CloseApplication(Form_Hidden); });
    Application.CreateForm(Form_Zelmar);
    // Runs until "&Close"; then the forms go, and with them the tray icon.
    Application.Run();

    uZelmar::Finalize();
    uInternet::Finalize();
    return 0;
}
