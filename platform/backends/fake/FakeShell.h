// A recording notification area for tests: keeps every call with a copy of its record.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/Shell.h"

struct TShellCall {
    TTrayAction Action;
    TTrayRecord Icon;
};

class TRecordingShell : public TNotificationArea {
  public:
    // Records the call; answers success.
    bool Notify(TTrayAction action, const TTrayRecord& icon) override;
    std::vector<TShellCall> Calls;
    // Called with each call once it is recorded; a test may throw from here.
    std::function<void(const TShellCall&)> OnCall;
};
