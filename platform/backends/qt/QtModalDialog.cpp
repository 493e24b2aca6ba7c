// Runs a dialog centred, in front, and modal to the program's dialogs that are open already.
//
// Qt's usual application-modal dialog would block every window of the program, the tray
// icon's among them (on an XEmbed tray the icon is a window of the program), so that a click on
// the icon under an open dialog were lost. Instead each dialog is window-modal to the newest
// dialog open before it, its parent while it is open: the dialogs beneath take no input until
// it closes, as nested modal dialogs do, while the tray icon, its menu and the status window
// stay usable.
#include "platform/backends/qt/QtModalDialog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <vector>

#include "platform/backends/qt/QtX11States.h"

namespace {
// The program's open dialogs, the newest last.
std::vector<QPointer<QDialog>>& OpenDialogs() {
    static std::vector<QPointer<QDialog>> dialogs;
    return dialogs;
}

class TOpenDialog {
  public:
    explicit TOpenDialog(QDialog& dialog) { OpenDialogs().push_back(&dialog); }
    ~TOpenDialog() { OpenDialogs().pop_back(); }
    TOpenDialog(const TOpenDialog&) = delete;
    TOpenDialog& operator=(const TOpenDialog&) = delete;
};
}  // namespace

int ExecCentred(QDialog& dialog) {
    // The program often has no visible window at all; closing its only dialog must not be
    // taken for closing the last window, which would end the program.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    if (!OpenDialogs().empty()) dialog.setParent(OpenDialogs().back(), dialog.windowFlags());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->geometry().center());
        dialog.move(frame.topLeft());
    }
    // Like the program's other windows, its dialogs stay out of the taskbar and the switcher.
    MarkSkipTaskbar(&dialog);
    // exec shows the dialog modal and active; showing it before would leave it without modality.
    const TOpenDialog open(dialog);
    return dialog.exec();
}
