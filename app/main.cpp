// zelmar-status: watches a home router's WAN connection from the desktop's notification area.
// Usage: zelmar-status [options] [router address]; without an address the program asks for one.
#include "app/CommandLine.h"
#include "app/uHidden.h"
#include "app/uInternet.h"
#include "app/uMain.h"
#include "app/uZelmar.h"
#include "platform/backends/SystemBackends.h"
#include "platform/controls/Forms.h"
#include "platform/services/LogFolder.h"
#include "platform/services/Rendezvous.h"
#include "platform/services/SessionEnd.h"

int main(int argc, char** argv) {
    // The program's own options answer without a display, and end the program.
    const TCommandLineRequest request = ReadCommandLine({argv, argv + argc});
    if (const std::optional<int> exitCode = RunCommandLineOptions(request)) return *exitCode;

    // Before anything starts a thread.
    CatchEndSignals();

    // The platform first: the toolkit, which leaves the units the command line without its own
    // options, then the real backends of every seam.
    Application.Initialize();
    // One program per user, log and router: a second start hands over to the running one.
    TRendezvous rendezvous(LogFolder() + "logfile.txt", ParamStr(1));
    if (const std::optional<int> status = rendezvous.Ended()) {
        Application.Shutdown();
        return *status;
    }
    UseSystemBackends();

    // The units' start-up, in their order: uInternet, uZelmar, RotatedTextPanel and TrayIcon
    // have nothing to do but open the session and hide the application's window.
    uZelmar::Initialize();
    uHidden::Initialize();

    Application.Title = "Zelmar Connection Status";
    Application.CreateForm(Form_Hidden);
    Form_Hidden->NotifyLinkChanges = request.Notify;
    // Ended by the session (a signal, the session manager, the display going away): as "&Close"
    // ends it, but the journal says who ended the watch. Nothing is dispatched before
    // Form_Zelmar, which "&Close" reads, is set.
    OnSessionEnd([] {
        Form_Hidden->WatchEnds(TWatchEnd::SessionEnded);
        Form_Hidden->CloseApplication(Form_Hidden);
    });
    // A later start for this router, or with no address, shows the status window instead. While
    // the status window is still being made (its dialog may be asking for the address), a start
    // with no address just ends, and one for this program's router is declined: it asks again
    // until the window is there.
    bool started = false;
    rendezvous.Serve([&started](const AnsiString& address) {
        if (!started) return address.empty();
        if (!address.empty() && address != Form_Zelmar->RouterAddress) return false;
        Form_Zelmar->Show();
        return true;
    });
    Application.CreateForm(Form_Zelmar);
    started = true;
    // Given a router in its start-up dialog that another program watches, this start ends as
    // one given that router on the command line.
    const std::optional<int> status = rendezvous.Ended();
    if (status) Application.Terminate();
    // Runs until "&Close"; then the forms go, and with them the tray icon.
    Application.Run();

    uZelmar::Finalize();
    uInternet::Finalize();
    return status.value_or(0);
}
