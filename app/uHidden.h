// uHidden: the program's invisible main form. It owns the tray icon and its menu, keeps the
// connection state that the icon shows, and appends one line to the connection log for every
// connection period that ends.
#pragma once

#include <deque>
#include <optional>

#include "app/uJournal.h"
#include "app/uLinkNotices.h"
#include "components/TrayIcon.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/core/SysUtils.h"

class TForm_Hidden : public TForm {
    ZELMAR_CLASS(TForm_Hidden)
  public:
    explicit TForm_Hidden(TComponent* AOwner);

    // Components of the window description.
    ZELMAR_PUBLISHED(TPopupMenu, PopupMenu1);
    ZELMAR_PUBLISHED(TMenuItem, Test11);
    ZELMAR_PUBLISHED(TMenuItem, Test21);
    ZELMAR_PUBLISHED(TMenuItem, Test31);
    ZELMAR_PUBLISHED(TTrayIcon, TrayIcon1);
    ZELMAR_PUBLISHED(TMenuItem, RouterIPaddress1);

    // Handlers bound by the window description.
    void TrayIcon1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void CloseApplication(TObject* Sender);
    void ShowApplication(TObject* Sender);
    void RouterIPaddress1Click(TObject* Sender);

    AnsiString LogFileName;
    Byte ConnectionState = 0;  // 0 connected, 1 disconnected, 2 unknown
    TDateTime ConnectedSince = 0;
    // The lines of ended periods that the log has not taken yet (a full disk, a log that cannot
    // be opened, a lock another program keeps), oldest first, each with its own start and end.
    std::deque<AnsiString> KeptLines;
    // A failure of the log has been reported, and no line has got in since.
    bool LogFailureReported = false;
    // What was watched, beside the log.
    TJournal Journal{LogFileName};
    // Whether a lost and a returned WAN connection are told at the tray icon (--notify).
    bool NotifyLinkChanges = false;
    TLinkNotices LinkNotices;

    // Watching `Router` begins, a poll's result comes (`State` as ConnectionState, and the WAN
    // address), the watch ends: the journal writes them, and the link's notices follow them.
    void WatchStarts(const AnsiString& Router);
    void Watched(Byte State, const AnsiString& WanIp);
    void WatchEnds(TWatchEnd Reason);

    // Ends a running connection period when `State` leaves 0: its line joins the kept lines, to
    // be written by WriteKeptLines. Stamps the start of one when `State` is 0. Reads
    // ConnectionState, never changes it, and raises nothing of the log's.
    void LogConnection(const AnsiString& Address, Byte State);
    // Shows the state's picture in the tray, logs the change and stores the state; an unchanged
    // state changes nothing. In either case the kept lines are written.
    void SetConnectionState(Byte State);
    // Writes the kept lines, oldest first, up to the first one the log does not take. Raises
    // that failure (EInOutError) unless one was reported since a line last got in.
    void WriteKeptLines();

  private:
    // Writes the kept lines up to the first failure, which it answers.
    std::optional<EInOutError> TryKeptLines();
    // Writes the kept lines to the standard error, the only place left for them, and forgets
    // them.
    void GiveUpKeptLines();
};

extern TForm_Hidden* Form_Hidden;

namespace uHidden {
// Hides the application's own window and keeps it out of the taskbar and the window switcher.
void Initialize();
}  // namespace uHidden
