// The user's folders after the XDG Base Directory rules: where the packaged program keeps its
// log, where autostart entries go, and the runtime folder in which running programs meet.
#pragma once

#include "platform/core/System.h"

// $XDG_STATE_HOME, or ~/.local/state when it is unset, empty or not an absolute path (the rules
// say to ignore a relative one). No trailing '/'.
AnsiString XdgStateHome();

// $XDG_CONFIG_HOME, or ~/.config, as above.
AnsiString XdgConfigHome();

// $XDG_RUNTIME_DIR; empty when it is unset or not an absolute path: the rules name no fallback.
AnsiString XdgRuntimeDir();

// Why `folder` is not private to the user `owner`: empty when it is a folder, not a symbolic
// link, that `owner` owns and that grants nothing to group or others.
AnsiString PrivateFolderProblem(const AnsiString& folder, unsigned owner);

// Makes `folder` and every missing folder above it with mode 0700, as the rules ask of folders a
// program makes there; folders that exist keep their mode. Returns 0 or the error code (errno).
int MakePrivateFolders(const AnsiString& folder);
