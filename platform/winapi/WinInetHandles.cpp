// The handles, the login after a 401 and the reads that every real WinINet backend shares.
#include "platform/winapi/WinInetHandles.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/winapi/LoginPrompt.h"

namespace {
constexpr long HttpUnauthorized = 401;
}  // namespace

HINTERNET TWinInetHandles::InternetConnectA(HINTERNET session, const char* serverName,
                                            INTERNET_PORT port, const char*, const char*,
                                            DWORD service, DWORD, std::uintptr_t) {
    if (!Find<TSession>(session) || !serverName || service != INTERNET_SERVICE_HTTP) {
        return nullptr;
    }
    auto connection = std::make_unique<TConnection>();
    connection->session = session;
    connection->host = serverName;
    connection->port = port ? port : INTERNET_DEFAULT_HTTP_PORT;
    return Add(std::move(connection));
}

HINTERNET TWinInetHandles::HttpOpenRequestA(HINTERNET connection, const char* verb,
                                            const char* objectName, const char*, const char*,
                                            const char**, DWORD, std::uintptr_t) {
    if (!Find<TConnection>(connection) || (verb && std::strcmp(verb, "GET") != 0)) return nullptr;
    auto request = std::make_unique<TRequest>();
    request->connection = connection;
    request->objectName = objectName ? objectName : "";
    return Add(std::move(request));
}

DWORD TWinInetHandles::InternetErrorDlg(HWND owner, HINTERNET handle, DWORD, DWORD, void**) {
    auto* request = Find<TRequest>(handle);
    auto* connection = request ? Find<TConnection>(request->connection) : nullptr;
    auto* session = connection ? Find<TSession>(connection->session) : nullptr;
    if (!session || !request->response.answered || request->response.status != HttpUnauthorized) {
        return ERROR_SUCCESS;
    }
    // The router refused the login it was sent, or none was sent.
    session->logins.erase(connection->host);
    std::optional<TLogin> login = AskLogin(owner, connection->host);
    if (!login) return ERROR_SUCCESS;
    session->logins[connection->host] = std::move(*login);
    return ERROR_INTERNET_FORCE_RETRY;
}

BOOL TWinInetHandles::InternetReadFile(HINTERNET handle, void* buffer, DWORD bytesToRead,
                                       DWORD* bytesRead) {
    auto* request = Find<TRequest>(handle);
    if (!bytesRead) return Failed;
    *bytesRead = 0;
    if (!request || !request->response.answered || !buffer) return Failed;
    const std::string& body = request->response.body;
    if (request->readAt == body.size() && !request->response.whole) return Failed;
    const std::size_t n = std::min<std::size_t>(bytesToRead, body.size() - request->readAt);
    std::memcpy(buffer, body.data() + request->readAt, n);
    request->readAt += n;
    *bytesRead = static_cast<DWORD>(n);
    return Succeeded;
}

BOOL TWinInetHandles::InternetCloseHandle(HINTERNET handle) {
    return handles_.erase(reinterpret_cast<std::uintptr_t>(handle)) ? Succeeded : Failed;
}

HINTERNET TWinInetHandles::Add(std::unique_ptr<THandle> object) {
    const std::uintptr_t id = nextHandle_++;
    handles_.emplace(id, std::move(object));
    return reinterpret_cast<HINTERNET>(id);
}
