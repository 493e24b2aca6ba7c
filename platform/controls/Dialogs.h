// The input dialog: the program asks with a real dialog, a test answers with a script
// (InputQuerySeam, platform/backend/Dialogs.h).
#pragma once

#include "platform/core/System.h"

// Asks for one line of text. True with the answer in value for OK; false, value untouched, for
// Cancel. Without a dialog installed, and once the program's end has begun, every question is
// cancelled.
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);
