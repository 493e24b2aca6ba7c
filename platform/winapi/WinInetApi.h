// The implementation behind the WinINet calls (WinInet.h), installed in HttpSeam: the shared
// handles over the system's HTTP client for the program (WinInetHandles.h), a scripted fake that
// records every call for tests.
#pragma once

#include <memory>

#include "platform/core/Seam.h"
#include "platform/winapi/WinInet.h"

// One implementation of the WinINet calls. Strings arrive as the caller passed them; a null
// pointer stays null.
class TWinInetApi {
  public:
    virtual ~TWinInetApi() = default;
    virtual HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy,
                                    const char* proxyBypass, DWORD flags) = 0;
    virtual HINTERNET InternetConnectA(HINTERNET session, const char* serverName,
                                       INTERNET_PORT serverPort, const char* userName,
                                       const char* password, DWORD service, DWORD flags,
                                       std::uintptr_t context) = 0;
    virtual HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb,
                                       const char* objectName, const char* version,
                                       const char* referrer, const char** acceptTypes, DWORD flags,
                                       std::uintptr_t context) = 0;
    virtual BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength,
                                  void* optional, DWORD optionalLength) = 0;
    virtual DWORD InternetErrorDlg(HWND owner, HINTERNET request, DWORD error, DWORD flags,
                                   void** data) = 0;
    virtual BOOL InternetReadFile(HINTERNET file, void* buffer, DWORD bytesToRead,
                                  DWORD* bytesRead) = 0;
    virtual BOOL InternetCloseHandle(HINTERNET handle) = 0;
};

TSeam<std::unique_ptr<TWinInetApi>>& HttpSeam();
