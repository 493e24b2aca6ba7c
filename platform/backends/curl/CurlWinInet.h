// The real WinINet stand-in over libcurl, for HttpSeam (platform/backend/Http.h).
#pragma once

#include <memory>

#include "platform/backend/Http.h"

// Its send waits for the router in the message loop, so the program answers meanwhile; it needs
// the application object (Application.Initialize).
std::unique_ptr<TWinInetApi> MakeCurlWinInet(TRequestLimits limits = {});
