// The real error box: a modal message box with a stop icon and an OK button.
#include "platform/qt/QtBackends.h"

#include <QMessageBox>

#include "platform/qt/ModalDialog.h"
#include "platform/qt/Text.h"

TErrorBox MakeQtErrorBox() {
    return [](const AnsiString& caption, const AnsiString& message) {
        QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(message),
                        QMessageBox::Ok);
        ExecCentred(box);
    };
}
