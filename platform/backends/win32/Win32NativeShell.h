// The shell's notification area, in plain C++ for the layer's Shell_NotifyIcon
// (win32/Shell.cpp); the SDK stays in NativeShell.cpp.
#pragma once

#include <optional>
#include <string>

#include "platform/core/System.h"

namespace win32 {

enum class TTrayAction { Add, Modify, Delete };

// One icon, named by its owner window and number, with what a call sets of it.
struct TTrayIcon {
    HWND Owner = nullptr;
    UINT Id = 0;
    std::optional<UINT> CallbackMessage;
    std::optional<HICON> Icon;
    std::optional<std::wstring> Tip;
};

// The characters a tip holds in the record's first form, its terminating null left out.
inline constexpr std::size_t TrayTipLength = 63;

// The image of the icon that the shell gets for an icon of that owner window: the one its
// resource holds for the small icon's size at the DPI of the owner's monitor.
HICON TrayImage(HICON icon, HWND owner);

// Shell_NotifyIconW with the record's first form, whose callback message carries the icon's
// number in wParam and the mouse message in lParam.
BOOL NotifyTray(TTrayAction action, const TTrayIcon& icon);

// The message a taskbar broadcasts to every top-level window when it starts, as Explorer does
// after a restart: the notification area it brings is empty.
UINT TaskbarCreatedMessage();
// Lets that message reach `wnd` from a shell that runs with fewer rights than the program, as
// Explorer does beside a program started as administrator.
void HearTaskbarCreated(HWND wnd);

}  // namespace win32
