// The subset of the WinINet HTTP client that the program calls, with the values it passes.
// The calls go to the implementation in HttpSeam (WinInetApi.h): the real one over the system's
// HTTP client for the program, a scripted fake for tests.
#pragma once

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
