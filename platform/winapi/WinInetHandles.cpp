// The handles, the login after a 401 and the reads, over the installed system's HTTP client.
#include "platform/winapi/WinInetHandles.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "platform/backend/Host.h"
#include "platform/winapi/LoginPrompt.h"

namespace {
constexpr long HttpUnauthorized = 401;
constexpr BOOL Succeeded = 1;
constexpr BOOL Failed = 0;

// A handle is a key into handles_. A connection and a request store their parent's handle rather
// than a pointer and look it up on every call, so once a parent is closed the child's calls fail
// instead of reaching a freed object.
class TWinInetHandles : public TWinInetApi {
  public:
    explicit TWinInetHandles(std::unique_ptr<THttpClient> client) : client_(std::move(client)) {}

    HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char*, const char*,
                            DWORD) override {
        // Only direct access is served; the proxy arguments are ignored.
        if (accessType != INTERNET_OPEN_TYPE_DIRECT) return nullptr;
        auto session = std::make_unique<TSession>();
        // A null agent becomes nullopt, not an empty string.
        session->http =
            client_->OpenSession(agent ? std::optional<std::string>(agent) : std::nullopt);
        if (!session->http) return nullptr;
        return Add(std::move(session));
    }

    HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT port,
                               const char*, const char*, DWORD service, DWORD,
                               std::uintptr_t) override {
        // Find's dynamic_cast makes a connection or request handle passed as the session fail
        // here.
        if (!Find<TSession>(session) || !serverName || service != INTERNET_SERVICE_HTTP) {
            return nullptr;
        }
        auto connection = std::make_unique<TConnection>();
        connection->session = session;
        connection->host = serverName;
        // Port 0 means the default, 80.
        connection->port = port ? port : INTERNET_DEFAULT_HTTP_PORT;
        return Add(std::move(connection));
    }

    HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName,
                               const char*, const char*, const char**, DWORD,
                               std::uintptr_t) override {
        // A null verb counts as GET; any other verb is refused.
        if (!Find<TConnection>(connection) || (verb && std::strcmp(verb, "GET") != 0)) {
            return nullptr;
        }
        auto request = std::make_unique<TRequest>();
        request->connection = connection;
        request->objectName = objectName ? objectName : "";
        return Add(std::move(request));
    }

    BOOL HttpSendRequestA(HINTERNET handle, const char*, DWORD, void*, DWORD) override {
        auto* request = Find<TRequest>(handle);
        auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
        auto* session = connection ? Find<TSession>(connection->session) : nullptr;
        // The busy flag makes a send started from inside another send's wait fail at once, before
        // it touches the request.
        if (!session || session->busy || Host().Terminated()) return Failed;
        // The old page is dropped first, so reads after a new send never return the previous body.
        request->response = {};
        request->readAt = 0;
        THttpGet get{connection->host, connection->port, request->objectName, {}};
        // Logins are keyed by the host string exactly as given, so a host written in two ways
        // keeps two logins.
        if (auto login = session->logins.find(connection->host); login != session->logins.end())
            get.login = login->second;

        // The GET waits in the message loop, which may close any of the handles meanwhile: the
        // session's client stays until the GET is over, and the response goes to the request
        // only if it is still open.
        const HINTERNET sessionHandle = connection->session;
        // This shared copy keeps the client's session alive even if the session handle is closed
        // during the wait.
        const std::shared_ptr<THttpSession> http = session->http;
        session->busy = true;
        THttpResponse response = http->Get(get);
        // The session may have been closed meanwhile, so it is looked up again and not reached
        // through the stale pointer.
        if (auto* still = Find<TSession>(sessionHandle)) still->busy = false;
        // The request may have been closed during the wait too.
        request = Find<TRequest>(handle);
        if (!request) return Failed;
        request->response = std::move(response);
        // Any answered status counts as success, a 401 included; InternetErrorDlg then deals with
        // the 401.
        return request->response.answered ? Succeeded : Failed;
    }

    DWORD InternetErrorDlg(HWND owner, HINTERNET handle, DWORD, DWORD, void**) override {
        auto* request = Find<TRequest>(handle);
        auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
        auto* session = connection ? Find<TSession>(connection->session) : nullptr;
        // Anything but an answered 401 needs no dialog and answers ERROR_SUCCESS.
        if (!session || !request->response.answered ||
            request->response.status != HttpUnauthorized) {
            return ERROR_SUCCESS;
        }
        // The router refused the login it was sent, or none was sent.
        session->logins.erase(connection->host);
        std::optional<TLogin> login = AskLogin(owner, connection->host);
        if (!login) return ERROR_SUCCESS;
        session->logins[connection->host] = std::move(*login);
        return ERROR_INTERNET_FORCE_RETRY;
    }

    BOOL InternetReadFile(HINTERNET handle, void* buffer, DWORD bytesToRead,
                          DWORD* bytesRead) override {
        auto* request = Find<TRequest>(handle);
        // Zeroing bytesRead before the other checks means every later failure reports 0 bytes.
        if (!bytesRead) return Failed;
        *bytesRead = 0;
        if (!request || !request->response.answered || !buffer) return Failed;
        const std::string& body = request->response.body;
        // At the end of a whole body the read succeeds with 0 bytes, which ends the caller's loop.
        // A 5000-byte body read 2049 at a time gives 2049, 2049, 902 and then 0.
        if (request->readAt == body.size() && !request->response.whole) return Failed;
        const std::size_t n = std::min<std::size_t>(bytesToRead, body.size() - request->readAt);
        std::memcpy(buffer, body.data() + request->readAt, n);
        request->readAt += n;
        *bytesRead = static_cast<DWORD>(n);
        return Succeeded;
    }

    BOOL InternetCloseHandle(HINTERNET handle) override {
        // Only this entry is erased. Its children stay in the table but can no longer find their
        // parent.
        return handles_.erase(reinterpret_cast<std::uintptr_t>(handle)) ? Succeeded : Failed;
    }

  private:
    struct THandle {
        virtual ~THandle() = default;
    };
    struct TSession : THandle {
        std::shared_ptr<THttpSession> http;
        bool busy = false;                     // a send waits
        std::map<std::string, TLogin> logins;  // by host, exactly as the caller wrote it
    };
    struct TConnection : THandle {
        HINTERNET session;
        std::string host;
        unsigned port;
    };
    struct TRequest : THandle {
        HINTERNET connection;
        std::string objectName;
        THttpResponse response;  // of the last send
        std::size_t readAt = 0;
    };

    // Ids count up from 1 and are never reused, so a null handle is never valid.
    HINTERNET Add(std::unique_ptr<THandle> object) {
        const std::uintptr_t id = nextHandle_++;
        handles_.emplace(id, std::move(object));
        return reinterpret_cast<HINTERNET>(id);
    }
    template <class T>
    T* Find(HINTERNET handle) const {
        const auto it = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
        // A handle of the wrong kind gives nullptr through the dynamic_cast.
        return it == handles_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    // Declared before the handles: the sessions go before the client that made them.
    const std::unique_ptr<THttpClient> client_;
    // Handles are numbers that are never reused, so a closed or foreign handle is only unknown,
    // never another object.
    std::map<std::uintptr_t, std::unique_ptr<THandle>> handles_;
    std::uintptr_t nextHandle_ = 1;
};
}  // namespace

// The backend takes ownership of the client for its whole life.
std::unique_ptr<TWinInetApi> MakeWinInet(std::unique_ptr<THttpClient> client) {
    return std::make_unique<TWinInetHandles>(std::move(client));
}
