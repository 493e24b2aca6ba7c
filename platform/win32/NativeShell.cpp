// The notification area by Shell_NotifyIconW.
#include "platform/win32/NativeShell.h"

#include <windows.h>

#include <shellapi.h>

namespace win32 {

// Fills the record's first form, so only fields up to szTip are read. It sets a flag only for the
// fields the icon has, so a Modify leaves the others as they were.
BOOL NotifyTray(TTrayAction action, const TTrayIcon& icon) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = icon.Owner;
    data.uID = icon.Id;
    if (icon.CallbackMessage) {
        data.uFlags |= NIF_MESSAGE;
        data.uCallbackMessage = *icon.CallbackMessage;
    }
    if (icon.Icon) {
        data.uFlags |= NIF_ICON;
        data.hIcon = *icon.Icon;
    }
    if (icon.Tip) {
        data.uFlags |= NIF_TIP;
        // copy writes no null; the zeroed record supplies it, and the assert keeps room for it.
        icon.Tip->copy(data.szTip, TrayTipLength);
    }
    static_assert(TrayTipLength < 64, "the first form's tip has 64 characters");
    switch (action) {
        case TTrayAction::Add:
            return Shell_NotifyIconW(NIM_ADD, &data);
        case TTrayAction::Modify:
            return Shell_NotifyIconW(NIM_MODIFY, &data);
        case TTrayAction::Delete:
            return Shell_NotifyIconW(NIM_DELETE, &data);
    }
    // Reached only for an action outside the three.
    return FALSE;
}

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void HearTaskbarCreated(HWND wnd) {
    // Lets the registered TaskbarCreated message reach wnd past its message filter.
    ChangeWindowMessageFilterEx(wnd, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

}  // namespace win32
