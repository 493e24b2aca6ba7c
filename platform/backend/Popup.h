// Popup menus as the backend shows them.
#pragma once

#include "platform/Menus.h"

namespace backend {

// Shows the entries of `items` as a popup menu with its left edge (paLeft), right edge (paRight)
// or middle (paCenter) at X and its top at Y, in screen coordinates, and returns when it has
// closed: with the command of the chosen item, 0 when none was chosen. `owner` takes the
// command; a backend may hand the menu to a notification area that shows it itself, and answer 0.
UINT TrackPopupMenu(HWND owner, const TMenuItem& items, int X, int Y, TPopupAlignment alignment);

}  // namespace backend
