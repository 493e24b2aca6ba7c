// A recording notification area for tests: keeps every call with a copy of its record.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/Shell.h"

struct TShellCall {
    DWORD Message;
    NOTIFYICONDATA Data;
};

class TRecordingShell : public TShellApi {
  public:
    // Records the call; answers success.
    BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) override;
    std::vector<TShellCall> Calls;
    // Called with each call once it is recorded; a test may throw from here.
    std::function<void(const TShellCall&)> OnCall;
};
