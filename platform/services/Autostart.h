// Start at login. On Linux: the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/zelmar-status.desktop, which the desktop session's launcher reads
// when the user logs in. On Windows: the value zelmar-status under the user's Run key, holding
// the command line.
#pragma once

#include <vector>

#include "platform/core/System.h"

// The entry's file (on Windows: the registry value's full name).
AnsiString AutostartEntryFile();

// `argument` as one argument of a desktop entry's Exec key: quoted and escaped by the desktop
// entry rules, so that a launcher hands it to the program unchanged and as one argument, with
// no command or option added, whatever characters it holds. Raises Exception for what no entry
// can hold: control characters (a line break would start a key of its own) and text that is not
// UTF-8.
#ifndef _WIN32
AnsiString DesktopExecArgument(const AnsiString& argument);
#endif

// Writes the entry that starts `program` for `address` at login, with the program's `options`
// after it, in place of any entry there was. Raises Exception as DesktopExecArgument does,
// EInOutError when the file cannot be written.
void WriteAutostartEntry(const AnsiString& program, const AnsiString& address,
                         const std::vector<AnsiString>& options);

// Removes the entry; false when there was none. Raises EInOutError when it cannot.
bool RemoveAutostartEntry();
