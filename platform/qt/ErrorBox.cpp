// The real error box: a modal message box with a stop icon and an OK button.
#include "platform/ErrorBox.h"

#include <QMessageBox>

#include "platform/qt/Text.h"
#include "platform/qt/X11States.h"

TErrorBox MakeQtErrorBox() {
    return [](const AnsiString& caption, const AnsiString& message) {
        QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(message),
                        QMessageBox::Ok);
        box.setAttribute(Qt::WA_QuitOnClose, false);
        MarkSkipTaskbar(&box);
        box.exec();
    };
}
