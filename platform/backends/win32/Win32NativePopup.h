// Popup menus, in plain C++ for the layer's popup menu (win32/Popup.cpp); the SDK stays in
// NativePopup.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/core/System.h"

namespace win32 {

// One entry: a separator or a command. "&" in the caption marks the access key.
struct TMenuEntry {
    std::wstring Caption;
    UINT Command = 0;
    bool Separator = false;
};

enum class TMenuAlignment { Left, Right, Center };

// Shows the entries as a popup menu at X, Y (the edge or middle of the alignment there, its
// top at Y) for `owner`, and answers the chosen command, 0 when none was chosen. The owner is
// brought to the foreground first, so that a click elsewhere closes the menu, as it must for a
// menu of a tray icon.
UINT TrackPopup(HWND owner, const std::vector<TMenuEntry>& entries, int X, int Y,
                TMenuAlignment alignment);

}  // namespace win32
