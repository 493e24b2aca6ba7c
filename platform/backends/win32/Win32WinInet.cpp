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

#include "platform/backend/MessageLoop.h"
#include "platform/backends/win32/Win32HttpBackend.h"
#include "platform/backends/win32/Win32NativeHttp.h"
#include "platform/backends/win32/Win32NativeMessageLoop.h"
#include "platform/controls/Forms.h"
#include "platform/core/Base64.h"
#include "platform/winapi/WinInetHandles.h"

namespace {
// A host is a name or an address, nothing more: a port, a login or a path in it would be taken
// apart by WinINet, so such a host fails the send as one that cannot be resolved.
bool IsHostName(const std::string& host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

// Where a send's thread reports its end: the wait, while it still waits.
struct TWaiting {
    TModalWait* wait = nullptr;
};

class TWin32WinInet : public TWinInetHandles {
  public:
    explicit TWin32WinInet(TRequestLimits limits) : limits_(limits) {}

    HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char*, const char*,
                            DWORD) override {
        if (accessType != INTERNET_OPEN_TYPE_DIRECT) return nullptr;
        auto session = std::make_unique<TInternet>();
        session->internet =
            win32::TInternetSession::Open(agent, limits_.ConnectMs, limits_.TransferMs);
        if (!session->internet) return nullptr;
        return Add(std::move(session));
    }

    BOOL HttpSendRequestA(HINTERNET handle, const char*, DWORD, void*, DWORD) override {
        auto* request = Find<TRequest>(handle);
        auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
        auto* session = connection ? Find<TInternet>(connection->session) : nullptr;
        // One send at a time: a send from inside the wait of another fails at once, and so
        // does one once the program's end has begun.
        if (!session || session->busy || Application.Terminated()) return Failed;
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
        win32::THttpResponse response = fetch->Response();
        request->response = {response.answered, response.status, std::move(response.body),
                             response.whole};
        return request->response.answered ? Succeeded : Failed;
    }

  private:
    // A session of the units' with WinINet's own behind it.
    struct TInternet : TSession {
        std::shared_ptr<win32::TInternetSession> internet;
        bool busy = false;  // a send waits
    };

    const TRequestLimits limits_;
};
}  // namespace

std::unique_ptr<TWinInetApi> MakeWin32WinInet(TRequestLimits limits) {
    return std::make_unique<TWin32WinInet>(limits);
}
