// The dialogs the platform opens for the program: the input dialog, the login prompt and the
// error box. The program shows real ones; a test answers with a script and records.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/Seam.h"
#include "platform/core/System.h"

// Asks for one line of text. True with the answer in value for OK; false, value untouched,
// for Cancel.
using TInputQuery =
    std::function<bool(const AnsiString& caption, const AnsiString& prompt, AnsiString& value)>;
TSeam<TInputQuery>& InputQuerySeam();

struct TLogin {
    AnsiString UserName;
    AnsiString Password;
};

// Asked with the owner window and the host that wants the login; no answer means Cancel.
using TLoginPrompt = std::function<std::optional<TLogin>(HWND owner, const AnsiString& host)>;
TSeam<TLoginPrompt>& LoginPromptSeam();

// Shows `message` with a stop icon and an OK button under `caption`, and returns when closed.
using TErrorBox = std::function<void(const AnsiString& caption, const AnsiString& message)>;
TSeam<TErrorBox>& ErrorBoxSeam();
