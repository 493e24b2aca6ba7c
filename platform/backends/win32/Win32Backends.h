// The real notification area, HTTP client and dialogs over Win32, for the seams of
// platform/backend. In the backend's neutral types: files that see <windows.h> include this,
// and so do files that see the layer's Win32-named headers.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/Http.h"
#include "platform/backend/Shell.h"
#include "platform/backends/win32/Win32Dialogs.h"

// Each (Owner, Id) becomes one icon in the shell's notification area; the icons are put back
// as they were last set when the taskbar starts afresh (TaskbarCreated).
std::unique_ptr<TNotificationArea> MakeWin32Shell();

// WinINet. Its GET waits for the router in the message loop, so the program answers meanwhile.
std::unique_ptr<THttpClient> MakeWin32Http(TRequestLimits limits = {});

namespace win32 {
// Shell_NotifyIconW with the record's first form, straight to the shell.
bool NotifyTray(TTrayAction action, const TTrayRecord& icon);
// The image of the icon that the shell gets for an icon of that owner window: the one its
// resource holds for the small icon's size at the DPI of the owner's monitor.
HICON TrayImage(HICON icon, HWND owner);
// The tip as the shell gets it: in UTF-16, cut to what the first form holds.
std::wstring TrayTip(const AnsiString& tip);
}  // namespace win32
