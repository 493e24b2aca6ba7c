// The notification area over Win32: the layer's record converted for Shell_NotifyIconW
// (win32/NativeShell.cpp). The shell itself posts the clicks back to the owner window; the
// keeper puts the icons back when the taskbar starts afresh.
#include <cstring>

#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32TrayKeeper.h"
#include "platform/os/win32/Win32Text.h"
#include "platform/winapi/ShellApi.h"

namespace {
class TWin32Shell : public TShellApi {
  public:
    BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) override {
        if (!data) return 0;
        switch (message) {
            case NIM_ADD:
                return keeper_.Notify(win32::TTrayAction::Add, TrayIconOf(*data));
            case NIM_MODIFY:
                return keeper_.Notify(win32::TTrayAction::Modify, TrayIconOf(*data));
            case NIM_DELETE:
                return keeper_.Notify(win32::TTrayAction::Delete, TrayIconOf(*data));
            default:
                return 0;
        }
    }

  private:
    win32::TTrayKeeper keeper_;
};
}  // namespace

win32::TTrayIcon TrayIconOf(const NOTIFYICONDATA& data) {
    win32::TTrayIcon icon;
    icon.Owner = data.hWnd;
    icon.Id = data.uID;
    if (data.uFlags & NIF_MESSAGE) icon.CallbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) icon.Icon = data.hIcon;
    if (data.uFlags & NIF_TIP) {
        // Windows-1252 has one UTF-16 character for every byte.
        const std::size_t length = strnlen(data.szTip, sizeof data.szTip);
        icon.Tip = ToWide(AnsiString(data.szTip, length)).substr(0, win32::TrayTipLength);
    }
    return icon;
}

std::unique_ptr<TShellApi> MakeWin32Shell() {
    return std::make_unique<TWin32Shell>();
}
