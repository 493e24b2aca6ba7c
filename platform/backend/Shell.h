// The notification area behind Shell_NotifyIcon (platform/winapi/ShellApi.h), which decodes the
// units' record into the one below for every backend: the real area for the program, a
// recording fake for tests.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Seam.h"
#include "platform/core/System.h"

enum class TTrayAction { Add, Modify, Delete };

// One icon, named by its owner window and number, with what a call sets of it: a field left
// empty keeps what the icon had.
struct TTrayRecord {
    HWND Owner = nullptr;
    UINT Id = 0;
    // Posted to Owner for a click, with wParam = Id and lParam = the mouse message.
    std::optional<UINT> CallbackMessage;
    std::optional<HICON> Icon;
    std::optional<AnsiString> Tip;  // Windows-1252, at most 64 bytes
};

class TNotificationArea {
  public:
    virtual ~TNotificationArea() = default;
    // Adds, changes or takes away the icon; false when the area refuses: an icon added twice,
    // one changed or taken away that it does not have.
    virtual bool Notify(TTrayAction action, const TTrayRecord& icon) = 0;
};

TSeam<std::unique_ptr<TNotificationArea>>& ShellSeam();
