// The real HTTP client over libcurl, for the WinINet calls (platform/winapi/WinInetHandles.h).
#pragma once

#include <memory>

#include "platform/backend/Http.h"

// Its GET waits for the router in the message loop, so the program answers meanwhile; it needs
// the application object (Application.Initialize).
std::unique_ptr<THttpClient> MakeCurlHttp(TRequestLimits limits = {});
