// Where the connection log lives. Run from its build or unpacked folder, the program keeps it
// beside its own file. The packaged program, configured with ZELMAR_LOG_IN_STATE_HOME, never
// writes into its installation folder: it keeps the log in $XDG_STATE_HOME/zelmar-status/
// (~/.local/state/zelmar-status/ when that is unset).
#pragma once

#include "platform/core/System.h"

// The log's folder, ending in '/'. Makes nothing.
AnsiString LogFolder();

// The log's folder as LogFolder gives it, made first when it is missing (mode 0700). A folder
// that cannot be made is reported on standard error; the log then drops its lines, as it does
// for any file it can neither open nor create.
AnsiString MakeLogFolder();
