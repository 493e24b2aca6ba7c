// Decodes the units' record and hands it to the notification area installed in the seam.
#include "platform/winapi/ShellApi.h"

#include <cassert>
#include <cstring>

TSeam<std::unique_ptr<TNotificationArea>>& ShellSeam() {
    static TSeam<std::unique_ptr<TNotificationArea>> seam;
    return seam;
}

TTrayRecord TrayRecordOf(const NOTIFYICONDATA& data) {
    TTrayRecord icon;
    icon.Owner = data.hWnd;
    icon.Id = data.uID;
    if (data.uFlags & NIF_MESSAGE) icon.CallbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) icon.Icon = data.hIcon;
    // A tip that fills the whole field has no terminating null.
    if (data.uFlags & NIF_TIP)
        icon.Tip = AnsiString(data.szTip, strnlen(data.szTip, sizeof data.szTip));
    return icon;
}

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
    assert(ShellSeam().Get() && "no notification area installed");
    if (!data) return 0;
    switch (message) {
        case NIM_ADD:
            return ShellSeam().Get()->Notify(TTrayAction::Add, TrayRecordOf(*data));
        case NIM_MODIFY:
            return ShellSeam().Get()->Notify(TTrayAction::Modify, TrayRecordOf(*data));
        case NIM_DELETE:
            return ShellSeam().Get()->Notify(TTrayAction::Delete, TrayRecordOf(*data));
        default:
            return 0;
    }
}
