// Runs a dialog centred and in front.
#include "platform/qt/ModalDialog.h"

#include "platform/qt/X11States.h"

#include <QGuiApplication>
#include <QScreen>

int ExecCentred(QDialog& dialog) {
    // The program often has no visible window at all; closing its only dialog must not be
    // taken for closing the last window, which would end the program.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    dialog.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->geometry().center());
        dialog.move(frame.topLeft());
    }
    // Like the program's other windows, its dialogs stay out of the taskbar and the switcher.
    MarkSkipTaskbar(&dialog);
    // exec shows the dialog modal and active; showing it before would leave it without modality.
    return dialog.exec();
}
