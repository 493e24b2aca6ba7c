// The icons the program has in the notification area, remembered with what was last set of
// each, so that a taskbar that starts afresh (Explorer restarted after a crash or an update)
// gets them back: it comes with an empty notification area and says so by a broadcast.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/backend/Shell.h"

namespace win32 {

class TTrayKeeper {
  public:
    using TNotify = std::function<bool(TTrayAction, const TTrayRecord&)>;

    // Starts listening for the taskbar's broadcast on a hidden top-level window of its own: a
    // message-only window hears no broadcast. The calls go to `notify`, the shell's.
    explicit TTrayKeeper(TNotify notify);
    ~TTrayKeeper();
    TTrayKeeper(const TTrayKeeper&) = delete;
    TTrayKeeper& operator=(const TTrayKeeper&) = delete;

    // Hands the call on, remembering the icon: an added one even when the shell refused it (a
    // program started before the taskbar is up gets its icon when the taskbar comes), what a change
    // sets of a remembered one, none once it is deleted. A balloon is shown once, never again.
    bool Notify(TTrayAction action, const TTrayRecord& icon);

  private:
    // Puts each remembered icon back as it was last set: changed where the shell still has it,
    // added where it has not, so that a broadcast while the icons are up leaves one of each.
    void Restore();

    TNotify notify_;
    std::map<std::pair<HWND, UINT>, TTrayRecord> icons_;
    HWND listener_;
};

}  // namespace win32
