// The notification area behind Shell_NotifyIcon (platform/winapi/ShellApi.h), which decodes the
// units' record into the one below for every backend: the real area for the program, a
// recording fake for tests.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Seam.h"
#include "platform/core/System.h"

enum class TTrayAction { Add, Modify, Delete };

// A notice at the icon, shown once: the desktop's notification or the tray's balloon. A later
// one of the same icon takes the place of one still shown.
struct TTrayBalloon {
    AnsiString Title;  // Windows-1252, at most 63 bytes
    AnsiString Text;   // Windows-1252, at most 255 bytes
};

// One icon, named by its owner window and number, with what a call sets of it: a field left
// empty keeps what the icon had.
struct TTrayRecord {
    HWND Owner = nullptr;
    UINT Id = 0;
    // Posted to Owner for a click, with wParam = Id and lParam = the mouse message.
    std::optional<UINT> CallbackMessage;
    std::optional<HICON> Icon;
    std::optional<AnsiString> Tip;  // Windows-1252, at most 127 bytes
    // Not part of the icon: what an icon keeps (to be put back after the taskbar restarted) never
    // holds one.
    std::optional<TTrayBalloon> Balloon;
};

class TNotificationArea {
  public:
    virtual ~TNotificationArea() = default;
    // Adds, changes or takes away the icon; false when the area refuses: an icon added twice,
    // one changed or taken away that it does not have.
    virtual bool Notify(TTrayAction action, const TTrayRecord& icon) = 0;
};

TSeam<std::unique_ptr<TNotificationArea>>& ShellSeam();
