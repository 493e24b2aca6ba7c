// The real WinINet backend on Windows.
//
// The units' calls keep their handles here; WinINet's own are made per send. A send does the
// whole GET (win32/NativeHttp.h) on a thread of its own and waits for it in the message loop, so
// the program answers meanwhile, as on Linux; the body comes whole into the request's buffer,
// bounded in time and size, and the reads hand it out. A body that ended early makes the read
// that meets its end fail. A 401 is answered by the login seam; a login lives in the session's
// memory for its host only and goes out as a header, so WinINet never stores it.
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <thread>

#include "platform/LoginPrompt.h"
#include "platform/backend/MessageLoop.h"
#include "platform/win32/HttpBackend.h"
#include "platform/win32/NativeHttp.h"
#include "platform/win32/NativeMessageLoop.h"

namespace {
constexpr long HttpUnauthorized = 401;
constexpr BOOL Succeeded = 1;
constexpr BOOL Failed = 0;

struct THandle {
    virtual ~THandle() = default;
};

struct TSession : THandle {
    std::shared_ptr<win32::TInternetSession> internet;
    std::map<std::string, TLogin> logins;  // by host, exactly as the caller wrote it
    bool busy = false;                     // a send waits
};

struct TConnection : THandle {
    HINTERNET session;
    std::string host;
    unsigned port;
};

struct TRequest : THandle {
    HINTERNET connection;
    std::string objectName;
    win32::THttpResponse response;  // of the last send
    std::size_t readAt = 0;
};

// A host is a name or an address, nothing more: a port, a login or a path in it would be taken
// apart by WinINet, so such a host fails the send as one that cannot be resolved.
bool IsHostName(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

std::string Base64(const std::string& in) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += i + 1 < in.size() ? Digits[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? Digits[v & 63] : '=';
    }
    return out;
}

// Where a send's thread reports its end: the wait, while it still waits.
struct TWaiting {
    TModalWait* wait = nullptr;
};

class TWin32WinInet : public TWinInetApi {
  public:
    explicit TWin32WinInet(TRequestLimits limits) : limits_(limits) {}

    HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char*, const char*,
                            DWORD) override {
        if (accessType != INTERNET_OPEN_TYPE_DIRECT) return nullptr;
        auto session = std::make_unique<TSession>();
        session->internet =
            win32::TInternetSession::Open(agent, limits_.ConnectMs, limits_.TransferMs);
        if (!session->internet) return nullptr;
        return Add(std::move(session));
    }

    HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT port,
                               const char*, const char*, DWORD service, DWORD,
                               std::uintptr_t) override {
        if (!Find<TSession>(session) || !serverName || service != INTERNET_SERVICE_HTTP)
            return nullptr;
        auto connection = std::make_unique<TConnection>();
        connection->session = session;
        connection->host = serverName;
        connection->port = port ? port : INTERNET_DEFAULT_HTTP_PORT;
        return Add(std::move(connection));
    }

    HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName,
                               const char*, const char*, const char**, DWORD,
                               std::uintptr_t) override {
        if (!Find<TConnection>(connection) || (verb && std::strcmp(verb, "GET") != 0))
            return nullptr;
        auto request = std::make_unique<TRequest>();
        request->connection = connection;
        request->objectName = objectName ? objectName : "";
        return Add(std::move(request));
    }

    BOOL HttpSendRequestA(HINTERNET handle, const char*, DWORD, void*, DWORD) override {
        auto* request = Find<TRequest>(handle);
        auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
        auto* session = connection ? Find<TSession>(connection->session) : nullptr;
        // One send at a time: a send from inside the wait of another fails at once, and so
        // does one once the program's end has begun.
        if (!session || session->busy || ProgramEnding()) return Failed;
        request->response = {};
        request->readAt = 0;
        if (!IsHostName(connection->host)) return Failed;

        win32::THttpGet get{connection->host, connection->port, request->objectName, {}};
        if (auto login = session->logins.find(connection->host); login != session->logins.end())
            get.authorization =
                "Basic " + Base64(login->second.UserName + ":" + login->second.Password);
        const auto fetch = std::make_shared<win32::TNativeGet>(session->internet, std::move(get));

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

        session->busy = true;
        const bool finished = wait.Run();
        session->busy = false;
        waiting->wait = nullptr;
        // Out of time, or the program's end began: the GET is given up, and what came of it
        // counts as a body that ended early.
        if (!finished || timedOut) fetch->Cancel();
        request->response = fetch->Response();
        return request->response.answered ? Succeeded : Failed;
    }

    DWORD InternetErrorDlg(HWND owner, HINTERNET handle, DWORD, DWORD, void**) override {
        auto* request = Find<TRequest>(handle);
        auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
        auto* session = connection ? Find<TSession>(connection->session) : nullptr;
        if (!session || !request->response.answered || request->response.status != HttpUnauthorized)
            return ERROR_SUCCESS;
        // The router refused the login it was sent, or none was sent: ask for one (the login
        // seam keeps a poll a second from asking again a user who said no).
        session->logins.erase(connection->host);
        std::optional<TLogin> login = AskLogin(owner, connection->host);
        if (!login) return ERROR_SUCCESS;
        session->logins[connection->host] = std::move(*login);
        return ERROR_INTERNET_FORCE_RETRY;
    }

    BOOL InternetReadFile(HINTERNET handle, void* buffer, DWORD bytesToRead,
                          DWORD* bytesRead) override {
        auto* request = Find<TRequest>(handle);
        if (!bytesRead) return Failed;
        *bytesRead = 0;
        if (!request || !request->response.answered || !buffer) return Failed;
        const std::string& body = request->response.body;
        // A body cut short is no page: the read that meets its end fails.
        if (request->readAt == body.size() && !request->response.whole) return Failed;
        const std::size_t n = std::min<std::size_t>(bytesToRead, body.size() - request->readAt);
        std::memcpy(buffer, body.data() + request->readAt, n);
        request->readAt += n;
        *bytesRead = static_cast<DWORD>(n);
        return Succeeded;
    }

    BOOL InternetCloseHandle(HINTERNET handle) override {
        return handles_.erase(reinterpret_cast<std::uintptr_t>(handle)) ? Succeeded : Failed;
    }

  private:
    // Handles are numbers that are never reused, so a closed or foreign handle is only
    // unknown, never another object.
    HINTERNET Add(std::unique_ptr<THandle> object) {
        const std::uintptr_t id = nextHandle_++;
        handles_.emplace(id, std::move(object));
        return reinterpret_cast<HINTERNET>(id);
    }

    template <class T>
    T* Find(HINTERNET handle) const {
        auto it = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == handles_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    const TRequestLimits limits_;
    std::map<std::uintptr_t, std::unique_ptr<THandle>> handles_;
    std::uintptr_t nextHandle_ = 1;
};
}  // namespace

std::unique_ptr<TWinInetApi> MakeWin32WinInet(TRequestLimits limits) {
    return std::make_unique<TWin32WinInet>(limits);
}
