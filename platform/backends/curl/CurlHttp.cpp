// The real HTTP client over libcurl.
//
// A session owns one set of curl transfers (CurlTransfers.h), and with them curl's connection
// cache, so that a router that keeps connections alive sees one TCP connection for all the
// fetches of a session. A GET does the whole transfer into the response (bounded in time and
// size) and returns when it has ended, like WinINet's blocking call, but it waits in the message
// loop, so the program answers meanwhile.
#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/backends/curl/CurlHttp.h"
#include "platform/backends/curl/CurlTransfers.h"
#include "platform/backends/curl/CurlUrl.h"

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

// A session with its own transfers, and with them curl's connection cache.
class TCurlSession : public THttpSession {
  public:
    TCurlSession(TRequestLimits limits, std::optional<std::string> agent)
        : limits_(limits), agent_(std::move(agent)) {}
    explicit operator bool() const { return curl_ && transfers_; }

    THttpResponse Get(const THttpGet& get) override {
        THttpResponse response;
        TCurlUrl url = RequestUrl(get.host, get.port, get.object);
        if (!url) return response;  // no valid host: as if it could not be resolved
        TSlist headers(curl_slist_append(nullptr, "Cache-Control: no-cache"));
        headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
        if (!headers) return response;

        CURL* curl = curl_.get();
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
        if (agent_) curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_->c_str());
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
        if (get.login) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(curl, CURLOPT_USERNAME, get.login->UserName.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, get.login->Password.c_str());
        }

        // Once the head is in, a stall, a reset, the cap or fewer bytes than announced only
        // end the body early. So does a transfer dropped because the program's end began.
        const CURLcode result = transfers_.Perform(curl);
        response.whole = result == CURLE_OK;
        curl_easy_reset(curl);  // drops the copies of the login and the pointers into this call
        return response;
    }

  private:
    const TRequestLimits limits_;
    const std::optional<std::string> agent_;
    TCurlTransfers transfers_;
    std::unique_ptr<CURL, TCurlDeleter> curl_{curl_easy_init()};
};

class TCurlHttp : public THttpClient {
  public:
    explicit TCurlHttp(TRequestLimits limits) : limits_(limits) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~TCurlHttp() override { curl_global_cleanup(); }

    std::unique_ptr<THttpSession> OpenSession(const std::optional<std::string>& agent) override {
        auto session = std::make_unique<TCurlSession>(limits_, agent);
        if (!*session) return nullptr;
        return session;
    }

  private:
    const TRequestLimits limits_;
};
}  // namespace

std::unique_ptr<THttpClient> MakeCurlHttp(TRequestLimits limits) {
    return std::make_unique<TCurlHttp>(limits);
}
