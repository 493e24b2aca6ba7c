// uHidden: the tray controller, the connection state and the connection log.
#include "app/uHidden.h"

#include "app/uMain.h"
#include "platform/Graphics.h"
#include "platform/LogFolder.h"
#include "platform/WinUser.h"
#include "platform/Windows.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

TForm_Hidden* Form_Hidden = nullptr;

namespace {
const char* PictureOf(Byte state) {
    switch (state) {
        case 0:
            return "ON";
        case 1:
            return "OFF";
        default:
            return "UNKNOWN";
    }
}
}  // namespace

TForm_Hidden::TForm_Hidden(TComponent* AOwner) : TForm(AOwner) {
    PublishMethod("TrayIcon1Click", &TForm_Hidden::TrayIcon1Click);
    PublishMethod("FormCreate", &TForm_Hidden::FormCreate);
    PublishMethod("CloseApplication", &TForm_Hidden::CloseApplication);
    PublishMethod("ShowApplication", &TForm_Hidden::ShowApplication);
    PublishMethod("RouterIPaddress1Click", &TForm_Hidden::RouterIPaddress1Click);
}

void TForm_Hidden::FormCreate(TObject*) {
    SetLeft(-5000);
    ShowWindowAsync(Handle(), SW_HIDE);
    ConnectionState = 2;
    ConnectedSince = Now();
    // Beside the program file, or in the user's state folder for the packaged program.
    LogFileName = MakeLogFolder() + "logfile.txt";
}

void TForm_Hidden::TrayIcon1Click(TObject*) {
    Form_Zelmar->Show();
}

void TForm_Hidden::ShowApplication(TObject*) {
    Form_Zelmar->Show();
}

void TForm_Hidden::RouterIPaddress1Click(TObject*) {
    const AnsiString oldAddress = Form_Zelmar->RouterAddress;
    // Polls go on while the dialog is open, so the state is looked at only after it closed.
    if (!Form_Zelmar->ChangeRouterAddress()) return;
    LogConnection(oldAddress, 1);
    // The period ended above under the old address; the change to unknown writes nothing more.
    if (ConnectionState == 2) return;
    TIcon picture;
    picture.SetHandle(LoadIcon(HInstance, PictureOf(2)));
    TrayIcon1->SetIcon(&picture);
    ConnectionState = 2;
}

void TForm_Hidden::CloseApplication(TObject*) {
    LogConnection(Form_Zelmar->RouterAddress, 1);
    Close();
}

void TForm_Hidden::SetConnectionState(Byte State) {
    if (State == ConnectionState) return;
    try {
        TIcon picture;
        picture.SetHandle(LoadIcon(HInstance, PictureOf(State)));
        TrayIcon1->SetIcon(&picture);
    } catch (...) {
        // The change is logged and stored even when the picture failed; then the error goes on.
        LogConnection(Form_Zelmar->RouterAddress, State);
        ConnectionState = State;
        throw;
    }
    // LogConnection must still see the old state: leaving 0 writes the period's line.
    LogConnection(Form_Zelmar->RouterAddress, State);
    ConnectionState = State;
}

void TForm_Hidden::LogConnection(const AnsiString& Address, Byte State) {
    if (State == 0) {
        ConnectedSince = Now();
        return;
    }
    if (ConnectionState != 0) return;
    const TDateTime ended = Now();

    TTextFile log;
    AssignFile(log, LogFileName);
    // Created only when it cannot be opened: Rewrite never empties an existing log. A log
    // that can be neither opened nor created loses the line without a word.
    if (Append(log) != 0 && Rewrite(log) != 0) return;
    const TDateTime length = ended - ConnectedSince;
    WriteLn(log, "IP: " + Address + " " + FormatDateTime("dd/mm/yyyy hh:nn:ss", ConnectedSince) +
                     " - " + FormatDateTime("dd/mm/yyyy hh:nn:ss", ended) +
                     Format(" = %dd ", {Trunc(length)}) + FormatDateTime("hh:nn:ss", length));
    CloseFile(log);
}

namespace uHidden {
void Initialize() {
    const HWND window = Application.Handle();
    ShowWindow(window, SW_HIDE);
    SetWindowLong(window, GWL_EXSTYLE, GetWindowLong(window, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    Application.ProcessMessages();
}
}  // namespace uHidden
