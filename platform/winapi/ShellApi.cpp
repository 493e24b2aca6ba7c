// Decodes the units' record and hands it to the notification area installed in the seam.
#include "platform/winapi/ShellApi.h"

#include <cassert>
#include <cstring>

TSeam<std::unique_ptr<TNotificationArea>>& ShellSeam() {
    static TSeam<std::unique_ptr<TNotificationArea>> seam;
    return seam;
}

namespace {
// A text field's text: one that fills the whole field has no terminating null.
AnsiString FieldText(const char* field, std::size_t size) {
    // strnlen stops at size, so a 64-byte tip with no null yields 64 characters, not a read beyond
    // the field.
    return AnsiString(field, strnlen(field, size));
}
}  // namespace

TTrayRecord TrayRecordOf(const NOTIFYICONDATA& data) {
    // The form is chosen by cbSize alone: 488 or more is the second, anything smaller, including
    // 88, the first.
    const bool secondForm = data.cbSize >= NOTIFYICONDATA_V2_SIZE;
    TTrayRecord icon;
    icon.Owner = data.hWnd;
    icon.Id = data.uID;
    if (data.uFlags & NIF_MESSAGE) icon.CallbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) icon.Icon = data.hIcon;
    // The first form's tip holds only 64 bytes, and a first-form caller leaves the rest unset.
    if (data.uFlags & NIF_TIP) icon.Tip = FieldText(data.szTip, secondForm ? 128 : 64);
    // NIF_INFO is ignored in the first form, whose record has no balloon fields set.
    if (secondForm && (data.uFlags & NIF_INFO)) {
        icon.Balloon = TTrayBalloon{FieldText(data.szInfoTitle, sizeof data.szInfoTitle),
                                    FieldText(data.szInfo, sizeof data.szInfo)};
    }
    return icon;
}

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
    assert(ShellSeam().Get() && "no notification area installed");
    // A null record, like an unknown message below, fails with 0 without reaching the seam.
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
