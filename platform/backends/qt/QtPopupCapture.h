// A popup menu captured instead of shown: while a capture is on, TPopupMenu::Popup records the
// menu as it stands and returns at once. A notification area that draws the menu itself (a
// StatusNotifierItem host) gets the menu this way from the icon's own right-click path, so a
// program that changes its menu before popping it up hands over the changed menu.
#pragma once

#include <optional>
#include <vector>

#include "platform/backend/Popup.h"
#include "platform/core/System.h"

// One entry of a captured menu, the top level's command 0.
using TCapturedItem = backend::TMenuEntry;

struct TCapturedMenu {
    HWND Window = 0;     // takes the chosen item's command (TToolkit::PostCommand)
    TCapturedItem Root;  // the top level, holding the menu's entries
    bool operator==(const TCapturedMenu&) const = default;
};

// Captures on the GUI thread for as long as it lives; captures nest, the innermost one wins.
class TPopupCapture {
  public:
    TPopupCapture();
    ~TPopupCapture();
    TPopupCapture(const TPopupCapture&) = delete;
    TPopupCapture& operator=(const TPopupCapture&) = delete;

    // The capture that is on now, if any.
    static TPopupCapture* Current();
    void Record(TCapturedMenu menu) { menu_ = std::move(menu); }
    // The menu popped up last while this capture was on; nothing when none was.
    const std::optional<TCapturedMenu>& Menu() const { return menu_; }

  private:
    TPopupCapture* outer_;
    std::optional<TCapturedMenu> menu_;
};
