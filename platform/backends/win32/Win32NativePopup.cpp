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
        } else if (!entry.Items.empty()) {
            // The submenu goes with the menu it is appended to.
            AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(MenuOf(entry.Items)),
                        entry.Caption.c_str());
        } else {
            AppendMenuW(menu, MF_STRING, entry.Command, entry.Caption.c_str());
        }
    }
    return menu;
}

bool HasCommand(const std::vector<TMenuEntry>& entries, UINT command) {
    for (const TMenuEntry& entry : entries) {
        if (entry.Items.empty() ? !entry.Separator && entry.Command == command
                                : HasCommand(entry.Items, command)) {
            return true;
        }
    }
    return false;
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
    // Wine answers -2 for a menu closed after a submenu was opened by its access key.
    return HasCommand(entries, command) ? command : 0;
}

}  // namespace win32
