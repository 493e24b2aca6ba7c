// The input dialog: a seam, so that the program asks with a real dialog and a test answers
// with a script.
#pragma once

#include <functional>

#include "platform/core/System.h"

// Asks for one line of text. True with the answer in value for OK; false, value untouched,
// for Cancel.
using TInputQuery =
    std::function<bool(const AnsiString& caption, const AnsiString& prompt, AnsiString& value)>;

// Installs the dialog; returns the one it replaces. Without one, and once the program's end
// has begun, every question is cancelled.
TInputQuery UseInputQuery(TInputQuery query);

bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);

// The real dialog over Qt: modal to the program's other dialogs but not to the tray icon,
// centred on the screen, titled with the caption, the prompt above a one-line edit that holds
// value all selected and takes at most 255 characters (or as many as value has, when it has
// more); OK is the default button, Esc cancels.
TInputQuery MakeQtInputQuery();
