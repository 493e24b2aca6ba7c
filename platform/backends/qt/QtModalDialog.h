// Runs the program's own small dialogs: centred on the screen and modal to the dialogs open
// before them, whether or not any other window of the program is visible; the tray icon and the
// status window stay usable under them.
#pragma once

#include <QDialog>

// Shows dialog modal and centred on the screen, and waits for its answer (QDialog::Accepted
// or QDialog::Rejected; Rejected too when the program's end closed it).
int ExecCentred(QDialog& dialog);
