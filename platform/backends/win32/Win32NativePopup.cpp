// Popup menus by CreatePopupMenu, AppendMenuW and TrackPopupMenu.
#include "platform/backends/win32/Win32NativePopup.h"

#include <windows.h>

namespace win32 {
namespace {
HMENU MenuOf(const std::vector<TMenuEntry>& entries) {
    const HMENU menu = CreatePopupMenu();
    for (const TMenuEntry& entry : entries) {
        if (entry.Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, entry.Command, entry.Caption.c_str());
        }
    }
    return menu;
}

UINT AlignmentFlag(TMenuAlignment alignment) {
    switch (alignment) {
        case TMenuAlignment::Right:
            return TPM_RIGHTALIGN;
        case TMenuAlignment::Center:
            return TPM_CENTERALIGN;
        case TMenuAlignment::Left:
            break;
    }
    return TPM_LEFTALIGN;
}
}  // namespace

UINT TrackPopup(HWND owner, const std::vector<TMenuEntry>& entries, int X, int Y,
                TMenuAlignment alignment) {
    const HMENU menu = MenuOf(entries);
    // Without the foreground, a menu of a window in the background stays open when the user
    // clicks elsewhere; the message after it lets the owner's next menu close as it should.
    SetForegroundWindow(owner);
    const auto command = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_TOPALIGN | AlignmentFlag(alignment), X, Y, 0,
        owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return command;
}

}  // namespace win32
