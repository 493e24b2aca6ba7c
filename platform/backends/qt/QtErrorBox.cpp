// The real error box: a modal message box with a stop icon and an OK button.
#include "platform/backends/qt/QtBackends.h"

#include <QMessageBox>

#include "platform/backends/qt/QtModalDialog.h"
#include "platform/backends/qt/QtText.h"

TErrorBox MakeQtErrorBox() {
    return [](const AnsiString& caption, const AnsiString& message) {
        QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(message),
                        QMessageBox::Ok);
        ExecCentred(box);
    };
}
