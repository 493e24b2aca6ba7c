// Forwards the WinINet calls to the implementation installed in the seam.
#include "platform/winapi/WinInet.h"

#include <cassert>

#include "platform/winapi/WinInetApi.h"

namespace {
// Each forwarding call below looks up the implementation here afresh, so a test that swaps
// HttpSeam between calls sends the later calls to the new one. HttpSeam must hold an
// implementation before the first call.
TWinInetApi& Api() {
    assert(HttpSeam().Get() && "no WinINet backend installed");
    return *HttpSeam().Get();
}
}  // namespace

// A function-local static is built on first use, so the seam exists whatever order the static
// initialisers run in. The installer and every forwarding call share this one seam.
TSeam<std::unique_ptr<TWinInetApi>>& HttpSeam() {
    static TSeam<std::unique_ptr<TWinInetApi>> seam;
    return seam;
}

// Arguments pass through untouched, null strings included; each implementation decides what it
// accepts.
HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy,
                        const char* proxyBypass, DWORD flags) {
    return Api().InternetOpenA(agent, accessType, proxy, proxyBypass, flags);
}

HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT serverPort,
                           const char* userName, const char* password, DWORD service, DWORD flags,
                           std::uintptr_t context) {
    return Api().InternetConnectA(session, serverName, serverPort, userName, password, service,
                                  flags, context);
}

HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName,
                           const char* version, const char* referrer, const char** acceptTypes,
                           DWORD flags, std::uintptr_t context) {
    return Api().HttpOpenRequestA(connection, verb, objectName, version, referrer, acceptTypes,
                                  flags, context);
}

BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength, void* optional,
                      DWORD optionalLength) {
    return Api().HttpSendRequestA(request, headers, headersLength, optional, optionalLength);
}

// The answer comes back as the implementation gives it. ERROR_INTERNET_FORCE_RETRY tells the
// caller to send the request again.
DWORD InternetErrorDlg(HWND owner, HINTERNET request, DWORD error, DWORD flags, void** data) {
    return Api().InternetErrorDlg(owner, request, error, flags, data);
}

BOOL InternetReadFile(HINTERNET file, void* buffer, DWORD bytesToRead, DWORD* bytesRead) {
    return Api().InternetReadFile(file, buffer, bytesToRead, bytesRead);
}

// The handle belongs to the implementation that made it, so closing it after a swap reaches a
// table that never held it.
BOOL InternetCloseHandle(HINTERNET handle) {
    return Api().InternetCloseHandle(handle);
}
