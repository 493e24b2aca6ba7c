// The subset of the WinINet HTTP client that the program calls, with the values it passes.
// The calls go to one backend, chosen once at start-up: the real one over libcurl for the
// program, a scripted fake for tests.
#pragma once

#include <memory>

#include "platform/core/System.h"

struct HINTERNET__;
using HINTERNET = HINTERNET__*;
using INTERNET_PORT = std::uint16_t;

inline constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
inline constexpr DWORD INTERNET_FLAG_NO_AUTH = 0x00040000;
inline constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
inline constexpr DWORD INTERNET_SERVICE_HTTP = 3;
inline constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
inline constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
inline constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x00400000;
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD FLAGS_ERROR_UI_FILTER_FOR_ERRORS = 1;
inline constexpr DWORD ERROR_INTERNET_FORCE_RETRY = 12032;

// One implementation of the calls below. Strings arrive as the caller passed them; a null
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

// Installs the backend that the calls below reach; returns the one it replaces.
std::unique_ptr<TWinInetApi> UseWinInet(std::unique_ptr<TWinInetApi> api);

// How long a request may take: to connect, and in all. The program keeps the defaults; a test
// about what happens at a limit sets short ones.
struct TRequestLimits {
    long ConnectMs = 5'000;
    long TransferMs = 15'000;
};

// The real backend over libcurl. Its send waits for the router in the message loop, so the
// program answers meanwhile; it needs the application object (Application.Initialize).
std::unique_ptr<TWinInetApi> MakeCurlWinInet(TRequestLimits limits = {});

HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy,
                        const char* proxyBypass, DWORD flags);
HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT serverPort,
                           const char* userName, const char* password, DWORD service, DWORD flags,
                           std::uintptr_t context);
HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName,
                           const char* version, const char* referrer, const char** acceptTypes,
                           DWORD flags, std::uintptr_t context);
BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength, void* optional,
                      DWORD optionalLength);
DWORD InternetErrorDlg(HWND owner, HINTERNET request, DWORD error, DWORD flags, void** data);
BOOL InternetReadFile(HINTERNET file, void* buffer, DWORD bytesToRead, DWORD* bytesRead);
BOOL InternetCloseHandle(HINTERNET handle);
