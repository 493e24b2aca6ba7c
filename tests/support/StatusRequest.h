// The connection and request that the program opens for a fetch of the router's page, for tests
// and benchmarks that drive a WinINet backend directly.
#pragma once

#include <string>

#include "platform/winapi/WinInet.h"

struct TStatusRequest {
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
};

inline TStatusRequest OpenStatusRequest(HINTERNET session, const std::string& host,
                                        const std::string& object = "_SystemInfo.htm") {
    TStatusRequest opened;
    opened.connection =
        InternetConnectA(session, host.c_str(), 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    opened.request = HttpOpenRequestA(
        opened.connection, "GET", object.c_str(), nullptr, nullptr, nullptr,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION, 0);
    return opened;
}
