// The input dialog over Qt.
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/backends/qt/QtBackends.h"
#include "platform/backends/qt/QtModalDialog.h"
#include "platform/backends/qt/QtText.h"

namespace {
// Cap on the value's length in characters, raised only for a longer preset.
constexpr int maxLength = 255;

// value is both the preset and the answer; on cancel it is left untouched and false is returned.
bool AskInDialog(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) {
    QDialog dialog;
    dialog.setWindowTitle(ToQString(caption));

    // Children of the dialog: Qt's parent ownership frees them with it.
    auto* label = new QLabel(ToQString(prompt), &dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("Value");
    // A longer value (an address from the command line) is shown and kept whole.
    const QString preset = ToQString(value);
    // A 300-character preset sets the cap to 300, and a 20-character one to 255; without this,
    // setText would cut a preset longer than 255.
    edit->setMaxLength(std::max(maxLength, static_cast<int>(preset.size())));
    edit->setText(preset);
    // Selected so that typing replaces the preset.
    edit->selectAll();
    // About 40 average characters wide, scaled to the label's font.
    edit->setMinimumWidth(label->fontMetrics().averageCharWidth() * 40);
    // The label's access key then moves focus to the edit.
    label->setBuddy(edit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // Enter accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->setFocus();

    if (ExecCentred(dialog) != QDialog::Accepted) return false;
    value = FromQString(edit->text());
    return true;
}
}  // namespace

TInputQuery MakeQtInputQuery() {
    return AskInDialog;
}
