// uHidden: the program's invisible main form. It owns the tray icon and its menu, keeps the
// connection state that the icon shows, and appends one line to the connection log for every
// connection period that ends.
#pragma once

#include "components/TrayIcon.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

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

    // Ends a running connection period with a line in the log when `State` leaves 0, or stamps
    // the start of one when it is 0. Reads ConnectionState, never changes it.
    void LogConnection(const AnsiString& Address, Byte State);
    // Shows the state's picture in the tray, logs the change and stores the state; an unchanged
    // state does nothing.
    void SetConnectionState(Byte State);
};

extern TForm_Hidden* Form_Hidden;

namespace uHidden {
// Hides the application's own window and keeps it out of the taskbar and the window switcher.
void Initialize();
}  // namespace uHidden
