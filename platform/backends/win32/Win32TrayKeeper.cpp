// The icons of the notification area kept across a restart of the taskbar.
#include "platform/backends/win32/Win32TrayKeeper.h"

#include <windows.h>

#include "platform/backends/win32/Win32Windows.h"

namespace win32 {
namespace {
// Posted to the listener by itself (a message of the window's own class): the icons go back
// from the program's own loop, not from within the taskbar's broadcast, which the taskbar may
// still be sending. A keeper that goes first takes the posted message with it.
constexpr UINT RestoreMessage = WM_USER + 1;

// The message a taskbar broadcasts to every top-level window when it starts, as Explorer does
// after a restart: the notification area it brings is empty.
UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}
}  // namespace

TTrayKeeper::TTrayKeeper(TNotify notify)
    : notify_(std::move(notify)),
      listener_(CreateUtilityWindow([this](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
          if (msg == TaskbarCreatedMessage()) {
              PostMessageW(listener_, RestoreMessage, 0, 0);
              return 0;
          }
          if (msg == RestoreMessage) {
              Restore();
              return 0;
          }
          return DefWindowProcW(listener_, msg, wParam, lParam);
      })) {
    // Lets the broadcast through from a shell that runs with fewer rights than the program, as
    // Explorer does beside a program started as administrator.
    ChangeWindowMessageFilterEx(listener_, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

TTrayKeeper::~TTrayKeeper() {
    DestroyUtilityWindow(listener_);
}

bool TTrayKeeper::Notify(TTrayAction action, const TTrayRecord& icon) {
    const std::pair key{icon.Owner, icon.Id};
    switch (action) {
        case TTrayAction::Add:
            icons_[key] = icon;
            icons_[key].Balloon.reset();
            break;
        case TTrayAction::Modify:
            if (auto it = icons_.find(key); it != icons_.end()) {
                TTrayRecord& kept = it->second;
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
