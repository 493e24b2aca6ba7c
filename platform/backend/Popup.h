// Popup menus as the backend shows them.
#pragma once

#include <vector>

#include "platform/core/System.h"

// Which point of a popup menu's width sits at the place asked for.
enum TPopupAlignment : int { paLeft, paRight, paCenter };

namespace backend {

// One entry of a menu; a caption of "-" is a separator line, and "&" marks the next letter as
// the access key. An entry with entries of its own opens a submenu.
struct TMenuEntry {
    AnsiString Caption;
    UINT Command = 0;  // reported back when the entry is chosen; 0 for a menu's top level
    std::vector<TMenuEntry> Items;
    bool IsLine() const { return Caption == "-"; }
    bool operator==(const TMenuEntry&) const = default;
};

// Shows the entries of `menu` as a popup menu with its left edge (paLeft), right edge (paRight)
// or middle (paCenter) at X and its top at Y, in screen coordinates, and returns when it has
// closed: with the command of the chosen item, 0 when none was chosen. `owner` takes the
// command; a backend may hand the menu to a notification area that shows it itself, and answer 0.
UINT TrackPopupMenu(HWND owner, const TMenuEntry& menu, int X, int Y, TPopupAlignment alignment);

}  // namespace backend
