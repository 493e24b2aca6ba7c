// The login dialog over Qt, for a router that answers with a request for credentials.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/backends/qt/QtBackends.h"
#include "platform/backends/qt/QtHandles.h"
#include "platform/backends/qt/QtModalDialog.h"
#include "platform/backends/qt/QtText.h"

namespace {
std::optional<TLogin> AskInDialog(HWND owner, const AnsiString& host) {
    // Owned by the window that asked (the status window), so that it stays in front of it.
    QDialog dialog(qobject_cast<QWidget*>(HandleObject(owner)));
    dialog.setWindowTitle(QStringLiteral("Router login"));

    // Children of the dialog: Qt's parent ownership frees them with it.
    auto* text = new QLabel(QStringLiteral("The router at %1 asks for a user name and a password.")
                                .arg(ToQString(host)),
                            &dialog);
    text->setTextFormat(Qt::PlainText);
    auto* userName = new QLineEdit(&dialog);
    userName->setObjectName("UserName");
    auto* password = new QLineEdit(&dialog);
    password->setObjectName("Password");
    password->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QFormLayout(&dialog);
    layout->addRow(text);
    layout->addRow(QStringLiteral("&User name:"), userName);
    layout->addRow(QStringLiteral("&Password:"), password);
    layout->addRow(buttons);
    userName->setFocus();

    const bool ok = ExecCentred(dialog) == QDialog::Accepted;
    std::optional<TLogin> login;
    if (ok) login = TLogin{FromQString(userName->text()), FromQString(password->text())};
    // Leave no copy of the password in the widget's memory for longer than needed.
    password->clear();
    return login;
}
}  // namespace

TLoginPrompt MakeQtLoginPrompt() {
    return AskInDialog;
}
