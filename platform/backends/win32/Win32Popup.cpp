// Popup menus over Win32: CreatePopupMenu, AppendMenuW and TrackPopupMenu, the captions in
// UTF-16.
#include "platform/backends/win32/Win32Toolkit.h"

#include <windows.h>

#include "platform/os/win32/Win32Text.h"

namespace {
HMENU MenuOf(const backend::TMenuEntry& entries) {
    const HMENU menu = CreatePopupMenu();
    for (const backend::TMenuEntry& item : entries.Items) {
        if (item.IsLine()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, item.Command, ToWide(item.Caption).c_str());
        }
    }
    return menu;
}

UINT AlignmentFlag(TPopupAlignment alignment) {
    switch (alignment) {
        case paRight:
            return TPM_RIGHTALIGN;
        case paCenter:
            return TPM_CENTERALIGN;
        case paLeft:
            break;
    }
    return TPM_LEFTALIGN;
}
}  // namespace

UINT TWin32Toolkit::TrackPopupMenu(HWND owner, const backend::TMenuEntry& items, int X, int Y,
                                   TPopupAlignment alignment) {
    const HMENU menu = MenuOf(items);
    // Without the foreground, a menu of a window in the background stays open when the user
    // clicks elsewhere; the message after it lets the owner's next menu close as it should.
    SetForegroundWindow(owner);
    const auto command = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_TOPALIGN | AlignmentFlag(alignment), X, Y, 0,
        owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return command;
}
