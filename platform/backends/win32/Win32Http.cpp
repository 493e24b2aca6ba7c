// The real HTTP client on Windows: WinINet's blocking calls, wide, with every flag that keeps
// WinINet from acting on its own: no cache, no cookies, no redirects, no authentication or
// dialogs of its own (the login goes out as a header made here, so WinINet never stores it).
//
// A GET is done whole on a thread of its own while the GUI thread waits for it in the message
// loop, so the program answers meanwhile, as on Linux; the body comes whole into the response,
// bounded in time and size.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/Http.h"
#include "platform/backend/MessageLoop.h"
#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32MessageLoop.h"
#include "platform/core/Base64.h"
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

// A host is a name or an address, nothing more: a port, a login or a path in it would be taken
// apart by WinINet, so such a host fails the GET as one that cannot be resolved.
bool IsHostName(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

// WinINet's session handle, shared by the session and the GETs of its threads, which may
// outlive it.
class TInternetHandle {
  public:
    explicit TInternetHandle(HINTERNET handle) : handle_(handle) {}
    ~TInternetHandle() { InternetCloseHandle(handle_); }
    TInternetHandle(const TInternetHandle&) = delete;
    TInternetHandle& operator=(const TInternetHandle&) = delete;
    HINTERNET Get() const { return handle_; }

  private:
    HINTERNET handle_;
};

// One GET of a page. Run does it on the calling thread and returns when it has ended; Cancel,
// from any other thread, makes it end early. The response can be read at any time: what has
// come so far, never whole before the body has ended.
class TBlockingGet {
  public:
    TBlockingGet(std::shared_ptr<TInternetHandle> internet, THttpGet get, long receiveMs)
        : internet_(std::move(internet)), get_(std::move(get)), receiveMs_(receiveMs) {}
    TBlockingGet(const TBlockingGet&) = delete;
    TBlockingGet& operator=(const TBlockingGet&) = delete;

    void Run() {
        HINTERNET connection = InternetConnectW(internet_->Get(), ToWide(get_.host).c_str(),
                                                static_cast<INTERNET_PORT>(get_.port), nullptr,
                                                nullptr, INTERNET_SERVICE_HTTP, 0, 0);
        if (!connection) return;
        HINTERNET request = HttpOpenRequestW(connection, L"GET", ToWide(get_.object).c_str(),
                                             L"HTTP/1.1", nullptr, nullptr, RequestFlags, 0);
        // On the request itself: WinINet does not take these from the session everywhere. They
        // end a GET that was given up, and whose thread would wait on otherwise.
        if (request) {
            SetTimeout(request, INTERNET_OPTION_SEND_TIMEOUT, receiveMs_);
            SetTimeout(request, INTERNET_OPTION_RECEIVE_TIMEOUT, receiveMs_);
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
            if (get_.login) {
                const std::string login = get_.login->UserName + ":" + get_.login->Password;
                headers += L"Authorization: Basic " + ToWide(Base64(login)) + L"\r\n";
            }
            if (HttpSendRequestW(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                 nullptr, 0)) {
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

    void Cancel() {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        // Closing the handle ends a call that waits on it in the other thread.
        if (request_) InternetCloseHandle(request_);
        request_ = nullptr;
    }

    THttpResponse Response() const {
        std::lock_guard lock(mutex_);
        return response_;
    }

  private:
    // Reads the body up to the cap, what has come at a time: a read waits until its buffer is
    // full, so a body that stops keeps what came before. Only a body that ended with nothing
    // left, at the length the head announced, is whole; a failed read (a reset, the time-out,
    // Cancel) ends it early.
    void ReadBody(HINTERNET request) {
        const std::optional<unsigned long long> length = ContentLength(request);
        std::string piece;
        for (;;) {
            DWORD available = 0;
            if (!InternetQueryDataAvailable(request, &available, 0, 0)) return;
            piece.resize(std::min<DWORD>(std::max<DWORD>(available, 1), ReadPiece));
            DWORD n = 0;
            if (!InternetReadFile(request, piece.data(), static_cast<DWORD>(piece.size()), &n))
                return;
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

    void CloseRequest() {
        std::lock_guard lock(mutex_);
        if (request_) InternetCloseHandle(request_);
        request_ = nullptr;
    }

    const std::shared_ptr<TInternetHandle> internet_;
    const THttpGet get_;
    const long receiveMs_;
    mutable std::mutex mutex_;
    THttpResponse response_;
    HINTERNET request_ = nullptr;  // while Run has it open
    bool cancelled_ = false;
};

// Where a GET's thread reports its end: the wait, while it still waits.
struct TWaiting {
    TModalWait* wait = nullptr;
};

// A WinINet session, direct, with no cache, cookies, redirects, stored logins or dialogs of
// WinINet's own. Its connections are kept alive for the next GET to the same server.
class TWin32Session : public THttpSession {
  public:
    TWin32Session(std::shared_ptr<TInternetHandle> internet, TRequestLimits limits)
        : internet_(std::move(internet)), limits_(limits) {}

    THttpResponse Get(const THttpGet& get) override {
        if (!IsHostName(get.host)) return {};
        const auto fetch = std::make_shared<TBlockingGet>(internet_, get, limits_.TransferMs);

        TModalWait wait;
        bool timedOut = false;
        TLoopTimer deadline([&] {
            timedOut = true;
            wait.Finish();
        });
        deadline.Start(limits_.TransferMs);  // before the thread: the loop is ready for its call
        const auto waiting = std::make_shared<TWaiting>(TWaiting{&wait});
        std::thread([fetch, waiting] {
            fetch->Run();
            win32::CallFromLoop([waiting] {
                if (waiting->wait) waiting->wait->Finish();
            });
        }).detach();

        const bool finished = wait.Run();
        waiting->wait = nullptr;
        // Out of time, or the program's end began: the GET is given up, and what came of it
        // counts as a body that ended early.
        if (!finished || timedOut) fetch->Cancel();
        return fetch->Response();
    }

  private:
    const std::shared_ptr<TInternetHandle> internet_;
    const TRequestLimits limits_;
};

class TWin32Http : public THttpClient {
  public:
    explicit TWin32Http(TRequestLimits limits) : limits_(limits) {}

    std::unique_ptr<THttpSession> OpenSession(const std::optional<std::string>& agent) override {
        const std::wstring wideAgent = agent ? ToWide(*agent) : std::wstring();
        HINTERNET handle = InternetOpenW(agent ? wideAgent.c_str() : nullptr,
                                         INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        if (!handle) return nullptr;
        SetTimeout(handle, INTERNET_OPTION_CONNECT_TIMEOUT, limits_.ConnectMs);
        return std::make_unique<TWin32Session>(std::make_shared<TInternetHandle>(handle), limits_);
    }

  private:
    const TRequestLimits limits_;
};
}  // namespace

std::unique_ptr<THttpClient> MakeWin32Http(TRequestLimits limits) {
    return std::make_unique<TWin32Http>(limits);
}
