// Popup menus as the backend shows them (TToolkit::TrackPopupMenu).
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

}  // namespace backend
