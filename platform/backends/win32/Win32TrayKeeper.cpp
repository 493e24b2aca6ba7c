// The icons of the notification area kept across a restart of the taskbar.
#include "platform/backends/win32/Win32TrayKeeper.h"

#include "platform/backends/win32/Win32NativeWindows.h"

namespace win32 {
namespace {
// Posted to the listener by itself (WM_USER + 1, a message of the window's own class): the icons
// go back from the program's own loop, not from within the taskbar's broadcast, which the
// taskbar may still be sending. A keeper that goes first takes the posted message with it.
constexpr UINT RestoreMessage = 0x0400 + 1;
}  // namespace

TTrayKeeper::TTrayKeeper(TNotify notify)
    : notify_(std::move(notify)),
      listener_(CreateUtilityWindow([this](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (msg == TaskbarCreatedMessage()) {
              PostToWindow(listener_, RestoreMessage, 0, 0);
              return 0;
          }
          if (msg == RestoreMessage) {
              Restore();
              return 0;
          }
          return DefaultProcedure(listener_, msg, wParam, lParam);
      })) {
    HearTaskbarCreated(listener_);
}

TTrayKeeper::~TTrayKeeper() {
    DestroyUtilityWindow(listener_);
}

BOOL TTrayKeeper::Notify(TTrayAction action, const TTrayIcon& icon) {
    const std::pair key{icon.Owner, icon.Id};
    switch (action) {
        case TTrayAction::Add:
            icons_[key] = icon;
            break;
        case TTrayAction::Modify:
            if (auto it = icons_.find(key); it != icons_.end()) {
                TTrayIcon& kept = it->second;
                if (icon.CallbackMessage) kept.CallbackMessage = icon.CallbackMessage;
                if (icon.Icon) kept.Icon = icon.Icon;
                if (icon.Tip) kept.Tip = icon.Tip;
            }
            break;
        case TTrayAction::Delete:
            icons_.erase(key);
            break;
    }
    return notify_(action, icon);
}

void TTrayKeeper::Restore() {
    for (const auto& [key, icon] : icons_) {
        if (!notify_(TTrayAction::Modify, icon)) notify_(TTrayAction::Add, icon);
    }
}

}  // namespace win32
