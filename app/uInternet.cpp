// uInternet: the process-wide internet session and the one blocking fetch of a page.
#include "app/uInternet.h"

#include <algorithm>
#include <array>
#include <cstring>

HINTERNET InetSession = nullptr;

namespace {
// Each read asks for one byte more than 2 KiB; the reads hand out what the router sent.
constexpr DWORD kReadSize = 2049;

// Closes a connection or request handle when the fetch leaves its scope, on every path.
class TInetHandle {
  public:
    explicit TInetHandle(HINTERNET handle) : handle_(handle) {}
    TInetHandle(const TInetHandle&) = delete;
    TInetHandle& operator=(const TInetHandle&) = delete;
    ~TInetHandle() {
        if (handle_) InternetCloseHandle(handle_);
    }
    HINTERNET get() const { return handle_; }

  private:
    HINTERNET handle_;
};
}  // namespace

bool InetOpen(const AnsiString& agentName) {
    if (!InetSession) {
        InetSession = InternetOpenA(agentName.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr,
                                    INTERNET_FLAG_NO_AUTH);
    }
    return InetSession != nullptr;
}

bool InetClose() {
    if (!InetSession) return true;
    if (!InternetCloseHandle(InetSession)) return false;  // still held; a later call tries again
    InetSession = nullptr;
    return true;
}

AnsiString InetGetUrl(HWND owner, AnsiString url) {
    AnsiString body;
    if (!InetSession) return body;

    // Only the lower-case prefix is understood, and only its first occurrence goes.
    url = StringReplaceFirst(url, "http://", "");
    AnsiString host = url;
    AnsiString objectName;
    if (const auto slash = url.find('/'); slash != AnsiString::npos) {
        host = url.substr(0, slash);
        objectName = url.substr(slash + 1);
    }

    // Declared in this order so that the request handle closes before the connection handle.
    const TInetHandle connection(InternetConnectA(InetSession, host.c_str(),
                                                  INTERNET_DEFAULT_HTTP_PORT, nullptr, nullptr,
                                                  INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.get()) return body;
    const TInetHandle request(HttpOpenRequestA(
        connection.get(), "GET", objectName.c_str(), nullptr, nullptr, nullptr,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION, 0));
    if (!request.get()) return body;

    // The user-interaction step may keep state behind the data pointer between its retries.
    void* data = nullptr;
    DWORD answer = ERROR_SUCCESS;
    do {
        if (!HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0)) {
            throw EInetSendRequest("Can't sent request to url " + host);
        }
        answer = InternetErrorDlg(owner, request.get(), ERROR_SUCCESS,
                                  FLAGS_ERROR_UI_FILTER_FOR_ERRORS, &data);
    } while (answer == ERROR_INTERNET_FORCE_RETRY);

    // A chunk counts only up to its first zero byte, hence the zero fill before every read.
    std::array<char, kReadSize> buffer{};
    DWORD count = 0;
    for (;;) {
        // A read that fails met a body cut short, which is no page: nothing of it is kept.
        if (!InternetReadFile(request.get(), buffer.data(), kReadSize, &count)) return {};
        if (count == 0) return body;
        const std::size_t n = std::min<std::size_t>(count, buffer.size());
        body.append(buffer.data(), strnlen(buffer.data(), n));
        buffer.fill(0);
    }
}

namespace uInternet {
void Finalize() {
    InetClose();
}
}  // namespace uInternet
