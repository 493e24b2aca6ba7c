// The real WinINet backend over libcurl.
//
// A session owns one set of curl transfers (CurlTransfers.h), and with them curl's connection
// cache, so that a router that keeps connections alive sees one TCP connection for all the
// fetches of a session. The send does the whole transfer into the request's buffer (bounded in
// time and size) and returns when it has ended, like WinINet's blocking call, but it waits in the
// message loop, so the program answers meanwhile. The reads hand the buffer out, and a body that
// ended early makes the read that meets its end fail. A 401 is answered by the login seam; a
// login lives in the session's memory for its host only.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "platform/backends/curl/CurlTransfers.h"
#include "platform/backends/curl/CurlUrl.h"
#include "platform/backends/curl/CurlWinInet.h"
#include "platform/winapi/WinInetHandles.h"

namespace {
constexpr std::size_t BodyCap = 4 * 1024 * 1024;

struct TCurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct TSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using TSlist = std::unique_ptr<curl_slist, TSlistDeleter>;

// Header lines of a response, to learn its status and whether the head was complete. An
// interim 1xx head is followed by the real one.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& response = *static_cast<THttpResponse*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        const std::size_t blank = line.find(' ');
        response.status = blank == std::string_view::npos ? 0 : std::atol(line.data() + blank + 1);
    } else if (line == "\r\n" || line == "\n") {
        response.answered = response.status >= 200;
    }
    return size * count;
}

// The body, up to the cap; a short count ends the transfer there, which the send takes as the
// end of the body.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = static_cast<THttpResponse*>(user)->body;
    const std::size_t take = std::min(size * count, BodyCap - body.size());
    body.append(data, take);
    return take;
}

class TCurlWinInet : public TWinInetHandles {
  public:
    explicit TCurlWinInet(TRequestLimits limits) : limits_(limits) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~TCurlWinInet() override {
        CloseAll();
        curl_global_cleanup();
    }

    HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char*, const char*,
                            DWORD) override {
        if (accessType != INTERNET_OPEN_TYPE_DIRECT) return nullptr;
        auto session = std::make_unique<TCurlSession>();
        session->curl.reset(curl_easy_init());
        if (!session->curl || !session->transfers) return nullptr;
        if (agent) session->agent = agent;
        return Add(std::move(session));
    }

    BOOL HttpSendRequestA(HINTERNET handle, const char*, DWORD, void*, DWORD) override {
        auto* request = Find<TRequest>(handle);
        auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
        auto* session = connection ? Find<TCurlSession>(connection->session) : nullptr;
        // One transfer at a time: a send from inside the wait of another fails at once.
        if (!session || session->transfers.Busy()) return Failed;
        request->response = {};
        request->readAt = 0;

        TCurlUrl url = RequestUrl(connection->host, connection->port, request->objectName);
        if (!url) return Failed;  // no valid host: as if it could not be resolved
        TSlist headers(curl_slist_append(nullptr, "Cache-Control: no-cache"));
        headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
        if (!headers) return Failed;

        CURL* curl = session->curl.get();
        curl_easy_reset(curl);  // keeps the connection cache
        curl_easy_setopt(curl, CURLOPT_CURLU, url.get());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(curl, CURLOPT_PROXY, "");  // direct, whatever the environment says
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.ConnectMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.TransferMs);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        if (session->agent) curl_easy_setopt(curl, CURLOPT_USERAGENT, session->agent->c_str());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &request->response);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request->response);
        if (auto login = session->logins.find(connection->host); login != session->logins.end()) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(curl, CURLOPT_USERNAME, login->second.UserName.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, login->second.Password.c_str());
        }

        // Once the head is in, a stall, a reset, the cap or fewer bytes than announced only
        // end the body early: the send succeeds, and the reads fail at that end. So does a
        // transfer dropped because the program's end began.
        const CURLcode result = session->transfers.Perform(curl);
        request->response.whole = result == CURLE_OK;
        curl_easy_reset(curl);  // drops the copies of the login and the pointers into this call
        return request->response.answered ? Succeeded : Failed;
    }

  private:
    // A session of the units' with its own transfers, and with them curl's connection cache.
    struct TCurlSession : TSession {
        std::optional<std::string> agent;
        TCurlTransfers transfers;
        std::unique_ptr<CURL, TCurlDeleter> curl;
    };

    const TRequestLimits limits_;
};
}  // namespace

std::unique_ptr<TWinInetApi> MakeCurlWinInet(TRequestLimits limits) {
    return std::make_unique<TCurlWinInet>(limits);
}
