// uMain: the poll cycle, the router address, and the status window's placement and dragging.
#include "app/uMain.h"

#include "app/uHidden.h"
#include "app/uInternet.h"
#include "app/uZelmar.h"
#include "platform/controls/Dialogs.h"
#include "platform/core/SysUtils.h"
#include "platform/services/Rendezvous.h"
#include "platform/winapi/LoginPrompt.h"
#include "platform/winapi/WinGdi.h"

TForm_Zelmar* Form_Zelmar = nullptr;

TForm_Zelmar::TForm_Zelmar(TComponent* AOwner) : TForm(AOwner) {
    PublishMethod("Timer1Timer", &TForm_Zelmar::Timer1Timer);
    PublishMethod("FormCreate", &TForm_Zelmar::FormCreate);
    PublishMethod("FormShow", &TForm_Zelmar::FormShow);
    PublishMethod("RotatedTextPanel1MouseDown", &TForm_Zelmar::RotatedTextPanel1MouseDown);
    PublishMethod("RotatedTextPanel1MouseMove", &TForm_Zelmar::RotatedTextPanel1MouseMove);
    PublishMethod("RotatedTextPanel1MouseUp", &TForm_Zelmar::RotatedTextPanel1MouseUp);
    PublishMethod("Btn_CloseClick", &TForm_Zelmar::Btn_CloseClick);
}

void TForm_Zelmar::Timer1Timer(TObject*) {
    // The request waits in the message loop, where the timer can be switched on again (OK in
    // "Router IP address..."): a tick that comes while a cycle runs starts nothing.
    if (cycleRunning_) return;
    const TCycleScope cycle(cycleRunning_);
    // Off for the whole cycle, so the next one starts a full interval after this one ended.
    Timer1->SetEnabled(false);
    const AnsiString address = RouterAddress;
    const unsigned addressAnswers = addressAnswers_;
    const unsigned stops = pollingStops_;
    AnsiString error;
    bool unanswered = false;
    try {
        TZelmarStatus status;
        const bool usable = ReadRouterStatus(Handle(), address, status);
        if (!StillWanted(address, stops)) return;
        if (usable) {
            Label_Version->SetCaption(Format("Hardware %s, Software %s",
                                             {status.HardwareVersion, status.SoftwareVersion}));
            Label_Uptime->SetCaption(status.SystemUpTime);
            Label_Lan->SetCaption(
                Format("IP = %s, Subnet = %s, MAC = %s",
                       {status.LanIpAddress, status.LanSubnetMask, status.LanMacAddress}));
            Label_LanDhcp->SetCaption(
                Format("DHCP = %s, Start = %s, End = %s",
                       {status.LanDhcp, status.LanDhcpStartAddress, status.LanDhcpEndAddress}));
            Label_Wan->SetCaption(
                Format("IP = %s, Subnet = %s, MAC = %s",
                       {status.WanIpAddress, status.WanSubnetMask, status.WanMacAddress}));
            Label_Dns->SetCaption(
                Format("DNS = %s, %s", {status.WanDnsServer1, status.WanDnsServer2}));
            Label_WanDhcp->SetCaption(Format(
                "DHCP-Server = %s, Leased = %s, Remain = %s",
                {status.WanDhcpServer, status.WanDhcpTimeLeased, status.WanDhcpTimeRemaining}));
            const Byte state = status.WanIpAddress == "0.0.0.0" ? 1 : 0;
            Form_Hidden->Watched(state, status.WanIpAddress);
            Form_Hidden->SetConnectionState(state);
        } else {
            Form_Hidden->Watched(2, status.WanIpAddress);
            Form_Hidden->SetConnectionState(2);
        }
        // An address dialog answered during the wait has switched polling on or off already.
        if (addressAnswers == addressAnswers_) Timer1->SetEnabled(true);
        return;
    } catch (const EInOutError&) {
        // The log did not take a line. The state is stored all the same, and the router has
        // nothing to do with it: polling goes on, and the error box reports it (once) from the
        // timer's dispatch, when this cycle has ended.
        if (addressAnswers == addressAnswers_) Timer1->SetEnabled(true);
        throw;
    } catch (const EInetSendRequest& e) {
        error = e.what();
        unanswered = true;
    } catch (const std::exception& e) {
        // The platform's errors, the standard library's among them. Anything else raised
        // passes on to the timer's dispatch and leaves polling off.
        error = e.what();
    }
    if (!StillWanted(address, stops)) return;
    // A router that stops answering ends the running period before the dialog opens: nothing
    // is watched while it is open. The dialog asks because of the router; a line that the log
    // did not take is reported in the error box first.
    if (unanswered) {
        Form_Hidden->Watched(2, "");
        try {
            Form_Hidden->SetConnectionState(2);
        } catch (const EInOutError&) {
            Application.HandleException(this);
        } catch (const std::exception&) {
        }
    }
    // Asked outside the handler: the dialog runs a nested loop in which other errors come and go.
    // A router that another program watches leaves this program polling the one it had.
    PollOrStop(AskRouterAddress(error) != TAddressAnswer::Cancel);
}

bool TForm_Zelmar::StillWanted(const AnsiString& Address, unsigned Stops) const {
    // Once the program's end has begun, the forms may be on their way out and the closing line
    // is written: the cycle only unwinds. A result for an address that was replaced meanwhile
    // says nothing about the router now in force, which the next cycle asks; nor does one that
    // comes after the user stopped watching.
    return !Application.Terminated() && RouterAddress == Address && Stops == pollingStops_;
}

void TForm_Zelmar::StopPolling() {
    Timer1->SetEnabled(false);
    ++pollingStops_;
}

void TForm_Zelmar::PollOrStop(bool Answer) {
    if (Answer) {
        Form_Hidden->WatchStarts(RouterAddress);
        Timer1->SetEnabled(true);
        return;
    }
    StopPolling();
    // Once the program's end has begun, its closing line is written: nothing changes any more.
    if (Application.Terminated()) return;
    Form_Hidden->WatchEnds(TWatchEnd::Cancelled);
    // Nothing is watched from now on: a running period ends now, with its line, instead of
    // counting the unwatched time as connected, and the picture says so.
    Form_Hidden->SetConnectionState(2);
}

void TForm_Zelmar::FormCreate(TObject*) {
    Dragging = false;
    SetClientHeight(Panel_WanDhcp->Top() + Panel_WanDhcp->Height() +
                    2 * (Panel_Frame->BorderWidth() + Panel_Frame->BevelWidth() +
                         Panel_Client->BorderWidth() + Panel_Client->BevelWidth()));
    if (ParamCount() <= 0) {
        RouterAddress = "192.168.0.1";
        // A router that another program watches ends this start (main).
        Timer1->SetEnabled(AskRouterAddress("Please enter router ip address") ==
                           TAddressAnswer::Ok);
    } else {
        RouterAddress = ParamStr(1);
        Timer1->SetEnabled(true);
    }
    // Cancelled, the start-up dialog leaves nothing watched, and the journal nothing to say.
    if (Timer1->Enabled()) Form_Hidden->WatchStarts(RouterAddress);
}

void TForm_Zelmar::FormShow(TObject*) {
    TRect area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    SetBounds(area.Right - Width(), area.Bottom - Height(), Width(), Height());
}

TForm_Zelmar::TAddressAnswer TForm_Zelmar::AskRouterAddress(const AnsiString& Caption) {
    AnsiString address = RouterAddress;
    if (!InputQuery(Caption, "router ip address", address)) return TAddressAnswer::Cancel;
    // One program watches one router: another that watches this one shows its window instead.
    if (!ClaimRouter(address)) return TAddressAnswer::Taken;
    RouterAddress = address;
    // A user who cancelled the router's login gets the question again under this address.
    ForgetCancelledLogins();
    return TAddressAnswer::Ok;
}

bool TForm_Zelmar::ChangeRouterAddress() {
    // The timer keeps running: polls go on under the old address while the dialog is open.
    Show();
    const TAddressAnswer answer = AskRouterAddress("Please enter router ip address");
    // Polling, the state and the period go on as before the dialog.
    if (answer == TAddressAnswer::Taken) return false;
    const bool confirmed = answer == TAddressAnswer::Ok;
    ++addressAnswers_;
    PollOrStop(confirmed);
    return confirmed;
}

void TForm_Zelmar::RotatedTextPanel1MouseDown(TObject*, TMouseButton Button, TShiftState Shift,
                                              int X, int Y) {
    if (Button != mbLeft || Shift != TShiftState{ssLeft}) return;
    Dragging = true;
    DragStartX = X;
    DragStartY = Y;
}

void TForm_Zelmar::RotatedTextPanel1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (!Dragging) return;
    // A dialog that opened during the drag may have taken the release.
    if (!Shift.Contains(ssLeft)) {
        Dragging = false;
        return;
    }
    if (X == DragStartX && Y == DragStartY) return;
    // The bar moves with the window, so the pointer keeps its place on the bar.
    SetBounds(Left() + X - DragStartX, Top() + Y - DragStartY, Width(), Height());
}

void TForm_Zelmar::RotatedTextPanel1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    Dragging = false;
}

void TForm_Zelmar::Btn_CloseClick(TObject*) {
    Close();
}
