// Popup menus over Win32 (win32/NativePopup.cpp).
#include "platform/backend/Popup.h"

#include "platform/backends/win32/Win32NativePopup.h"
#include "platform/os/win32/Win32Text.h"

namespace {
std::vector<win32::TMenuEntry> EntriesOf(const TMenuItem& items) {
    std::vector<win32::TMenuEntry> entries;
    for (int i = 0; i < items.Count(); ++i) {
        const TMenuItem& item = *items.Items(i);
        win32::TMenuEntry entry;
        if (item.IsLine()) {
            entry.Separator = true;
        } else {
            entry.Caption = ToWide(item.Caption);
            entry.Command = item.Command();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

win32::TMenuAlignment AlignmentOf(TPopupAlignment alignment) {
    switch (alignment) {
        case paRight:
            return win32::TMenuAlignment::Right;
        case paCenter:
            return win32::TMenuAlignment::Center;
        case paLeft:
            break;
    }
    return win32::TMenuAlignment::Left;
}
}  // namespace

UINT backend::TrackPopupMenu(HWND owner, const TMenuItem& items, int X, int Y,
                             TPopupAlignment alignment) {
    return win32::TrackPopup(owner, EntriesOf(items), X, Y, AlignmentOf(alignment));
}
