// The notification area behind Shell_NotifyIcon (platform/winapi/ShellApi.h): the real one for the
// program, a recording fake for tests.
#pragma once

#include <memory>

#include "platform/backend/Seam.h"
#include "platform/winapi/ShellApi.h"

class TShellApi {
  public:
    virtual ~TShellApi() = default;
    virtual BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) = 0;
};

TSeam<std::unique_ptr<TShellApi>>& ShellSeam();
