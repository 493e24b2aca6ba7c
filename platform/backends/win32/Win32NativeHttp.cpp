// WinINet's blocking calls, wide, with every flag that keeps WinINet from acting on its own:
// no cache, no cookies, no redirects, no authentication or dialogs of its own (the login goes
// out as a header the caller made).
#include "platform/backends/win32/Win32NativeHttp.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "platform/os/win32/Win32Text.h"

namespace {
constexpr std::size_t BodyCap = 4 * 1024 * 1024;
constexpr DWORD ReadPiece = 64 * 1024;
constexpr DWORD RequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                               INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_KEEP_CONNECTION |
                               INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES |
                               INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_NO_UI;

void SetTimeout(HINTERNET handle, DWORD option, long milliseconds) {
    DWORD value = static_cast<DWORD>(milliseconds);
    InternetSetOptionW(handle, option, &value, sizeof value);
}

long StatusCode(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr))
        return 0;
    return static_cast<long>(status);
}

// The length the head announced, if it did.
std::optional<unsigned long long> ContentLength(HINTERNET request) {
    wchar_t text[32];
    DWORD size = sizeof text;
    if (!HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr))
        return std::nullopt;
    wchar_t* end = nullptr;
    const unsigned long long length = std::wcstoull(text, &end, 10);
    if (end == text) return std::nullopt;
    return length;
}
}  // namespace

namespace win32 {
std::shared_ptr<TInternetSession> TInternetSession::Open(const char* agent, long connectMs,
                                                         long receiveMs) {
    const std::wstring wideAgent = agent ? ToWide(agent) : std::wstring();
    HINTERNET handle = InternetOpenW(agent ? wideAgent.c_str() : nullptr, INTERNET_OPEN_TYPE_DIRECT,
                                     nullptr, nullptr, 0);
    if (!handle) return nullptr;
    SetTimeout(handle, INTERNET_OPTION_CONNECT_TIMEOUT, connectMs);
    return std::shared_ptr<TInternetSession>(new TInternetSession(handle, receiveMs));
}

TInternetSession::~TInternetSession() {
    InternetCloseHandle(handle_);
}

TNativeGet::TNativeGet(std::shared_ptr<TInternetSession> session, THttpGet get)
    : session_(std::move(session)), get_(std::move(get)) {}

void TNativeGet::Run() {
    HINTERNET connection = InternetConnectW(session_->Handle(), ToWide(get_.host).c_str(),
                                            static_cast<INTERNET_PORT>(get_.port), nullptr, nullptr,
                                            INTERNET_SERVICE_HTTP, 0, 0);
    if (!connection) return;
    HINTERNET request = HttpOpenRequestW(connection, L"GET", ToWide(get_.object).c_str(),
                                         L"HTTP/1.1", nullptr, nullptr, RequestFlags, 0);
    // On the request itself: WinINet does not take these from the session everywhere. They
    // end a GET that was given up, and whose thread would wait on otherwise.
    if (request) {
        SetTimeout(request, INTERNET_OPTION_SEND_TIMEOUT, session_->ReceiveMs());
        SetTimeout(request, INTERNET_OPTION_RECEIVE_TIMEOUT, session_->ReceiveMs());
    }
    bool open = false;
    {
        std::lock_guard lock(mutex_);
        if (cancelled_ && request) InternetCloseHandle(request);
        request_ = cancelled_ ? nullptr : request;
        open = request_ != nullptr;
    }
    if (open) {
        std::wstring headers = L"Cache-Control: no-cache\r\n";
        if (!get_.authorization.empty())
            headers += L"Authorization: " + ToWide(get_.authorization) + L"\r\n";
        if (HttpSendRequestW(request, headers.c_str(), static_cast<DWORD>(headers.size()), nullptr,
                             0)) {
            // A broken status line reads as a number below 200: no answer either.
            const long status = StatusCode(request);
            {
                std::lock_guard lock(mutex_);
                response_.status = status;
                response_.answered = status >= 200;
            }
            if (status >= 200) ReadBody(request);
        }
    }
    CloseRequest();
    InternetCloseHandle(connection);
}

// Reads the body up to the cap, what has come at a time: a read waits until its buffer is full,
// so a body that stops keeps what came before. Only a body that ended with nothing left, at the
// length the head announced, is whole; a failed read (a reset, the time-out, Cancel) ends it
// early.
void TNativeGet::ReadBody(void* request) {
    const std::optional<unsigned long long> length = ContentLength(request);
    std::string piece;
    for (;;) {
        DWORD available = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0)) return;
        piece.resize(std::min<DWORD>(std::max<DWORD>(available, 1), ReadPiece));
        DWORD n = 0;
        if (!InternetReadFile(request, piece.data(), static_cast<DWORD>(piece.size()), &n)) return;
        std::lock_guard lock(mutex_);
        std::string& body = response_.body;
        if (n == 0) {
            response_.whole = !cancelled_ && (!length || body.size() == *length);
            return;
        }
        const std::size_t take = std::min<std::size_t>(n, BodyCap - body.size());
        body.append(piece, 0, take);
        if (take < n || cancelled_) return;
    }
}

void TNativeGet::CloseRequest() {
    std::lock_guard lock(mutex_);
    if (request_) InternetCloseHandle(request_);
    request_ = nullptr;
}

void TNativeGet::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    // Closing the handle ends a call that waits on it in the other thread.
    if (request_) InternetCloseHandle(request_);
    request_ = nullptr;
}

THttpResponse TNativeGet::Response() const {
    std::lock_guard lock(mutex_);
    return response_;
}
}  // namespace win32
