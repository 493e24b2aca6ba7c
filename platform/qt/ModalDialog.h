// Runs the program's own small dialogs: centred on the screen and modal, whether or not any
// other window of the program is visible.
#pragma once

#include <QDialog>

// Shows dialog modal and centred on the screen, and waits for its answer (QDialog::Accepted
// or QDialog::Rejected).
int ExecCentred(QDialog& dialog);
