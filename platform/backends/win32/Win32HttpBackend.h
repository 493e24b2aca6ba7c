// The real WinINet behind HttpSeam (platform/backend/Http.h) on Windows.
#pragma once

#include <memory>

#include "platform/backend/Http.h"

// Its send waits for the router in the message loop, so the program answers meanwhile.
std::unique_ptr<TWinInetApi> MakeWin32WinInet(TRequestLimits limits = {});
