// uHidden: the tray controller, the connection state and the connection log.
#include "app/uHidden.h"

#include <exception>
#include <iostream>

#include "app/uMain.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/Graphics.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"
#include "platform/services/LogFolder.h"
#include "platform/winapi/WinUser.h"
#include "platform/winapi/Windows.h"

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
    // The period ended above under the old address; the change to unknown logs nothing more.
    if (ConnectionState != 2) {
        ConnectionState = 2;
        TIcon picture;
        picture.SetHandle(LoadIcon(HInstance, PictureOf(2)));
        TrayIcon1->SetIcon(&picture);
    }
    WriteKeptLines();
}

void TForm_Hidden::WatchStarts(const AnsiString& Router) {
    Journal.Start(Router);
    LinkNotices.Start(Router);
}

void TForm_Hidden::Watched(Byte State, const AnsiString& WanIp) {
    Journal.Poll(State, WanIp);
    const std::optional<TLinkNotice> notice = LinkNotices.Poll(State, Uptime());
    if (notice && NotifyLinkChanges) TrayIcon1->ShowBalloon(notice->Title, notice->Text);
}

void TForm_Hidden::WatchEnds(TWatchEnd Reason) {
    Journal.End(Reason);
    LinkNotices.End();
}

void TForm_Hidden::CloseApplication(TObject*) {
    // Nothing is watched from here on: no poll ends or begins a period under the box below.
    Form_Zelmar->StopPolling();
    WatchEnds(TWatchEnd::Closed);
    LogConnection(Form_Zelmar->RouterAddress, 1);
    // The kept lines are tried once more. What the log still does not take goes to the standard
    // error, the user is told how much was lost, and the program ends as asked all the same.
    const std::optional<EInOutError> failure = TryKeptLines();
    if (!KeptLines.empty()) {
        const auto lost = static_cast<Int64>(KeptLines.size());
        GiveUpKeptLines();
        ShowErrorBox(Application.Title,
                     Format("%s\n\n%d line(s) of the connection log could not be written to %s "
                            "and are lost.",
                            {failure->what(), lost, LogFileName}));
    }
    Close();
}

void TForm_Hidden::SetConnectionState(Byte State) {
    std::exception_ptr pictureFailed;
    if (State != ConnectionState) {
        try {
            TIcon picture;
            picture.SetHandle(LoadIcon(HInstance, PictureOf(State)));
            TrayIcon1->SetIcon(&picture);
        } catch (...) {
            // The change is logged and stored all the same; then the error goes on.
            pictureFailed = std::current_exception();
        }
        // LogConnection must still see the old state: leaving 0 ends the period.
        LogConnection(Form_Zelmar->RouterAddress, State);
        ConnectionState = State;
    }
    // The state follows what the poll saw whatever the log does; the log gets its lines at this
    // poll or a later one, in their order.
    WriteKeptLines();
    if (pictureFailed) std::rethrow_exception(pictureFailed);
}

void TForm_Hidden::LogConnection(const AnsiString& Address, Byte State) {
    if (State == 0) {
        ConnectedSince = Now();
        return;
    }
    if (ConnectionState != 0) return;
    // The line is made now, so that it keeps this period's start and end however late the log
    // takes it.
    const TDateTime ended = Now();
    const TDateTime length = ended - ConnectedSince;
    KeptLines.push_back("IP: " + Address + " " +
                        FormatDateTime("dd/mm/yyyy hh:nn:ss", ConnectedSince) + " - " +
                        FormatDateTime("dd/mm/yyyy hh:nn:ss", ended) +
                        Format(" = %dd ", {Trunc(length)}) + FormatDateTime("hh:nn:ss", length));
}

void TForm_Hidden::WriteKeptLines() {
    const std::optional<EInOutError> failure = TryKeptLines();
    // Reported once: the next polls try the lines again quietly, and only a failure after a line
    // got in is reported again.
    if (!failure || LogFailureReported) return;
    LogFailureReported = true;
    throw *failure;
}

std::optional<EInOutError> TForm_Hidden::TryKeptLines() {
    while (!KeptLines.empty()) {
        TTextFile log;
        AssignFile(log, LogFileName);
        try {
            // Created only when missing: never over an existing log.
            AppendOrCreate(log);
            WriteLn(log, KeptLines.front());
        } catch (const EInOutError& e) {
            return e;
        }
        // The line is in the file: it is never written again, whatever the close answers.
        KeptLines.pop_front();
        LogFailureReported = false;
        try {
            CloseFile(log);
        } catch (const EInOutError& e) {
            return e;
        }
    }
    return std::nullopt;
}

void TForm_Hidden::GiveUpKeptLines() {
    std::cerr << Application.Title << ": not written to " << LogFileName << ":\n";
    for (const AnsiString& line : KeptLines) std::cerr << line << '\n';
    std::cerr.flush();
    KeptLines.clear();
}

namespace uHidden {
void Initialize() {
    const HWND window = Application.Handle();
    ShowWindow(window, SW_HIDE);
    SetWindowLong(window, GWL_EXSTYLE, GetWindowLong(window, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    Application.ProcessMessages();
}
}  // namespace uHidden
