// What the real WinINet backends share: the handles the units hold (session, connection,
// request), the login asked for on a 401 and kept in the session's memory for its host only, and
// the reads of the page the last send brought. A backend opens its own sessions and does the
// send.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/backend/Dialogs.h"
#include "platform/backend/Http.h"

// The response of a request's last send, as the backend's send fills it in.
struct THttpResponse {
    bool answered = false;  // a status line and the whole head arrived
    long status = 0;
    std::string body;
    bool whole = false;  // the body ended where the head said it would, within the cap
};

class TWinInetHandles : public TWinInetApi {
  public:
    HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT serverPort,
                               const char* userName, const char* password, DWORD service,
                               DWORD flags, std::uintptr_t context) override;
    HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName,
                               const char* version, const char* referrer, const char** acceptTypes,
                               DWORD flags, std::uintptr_t context) override;
    // After a 401, asks for a login for the request's host (the login seam keeps a poll a
    // second from asking again a user who said no) and answers "retry" when one was given.
    DWORD InternetErrorDlg(HWND owner, HINTERNET request, DWORD error, DWORD flags,
                           void** data) override;
    // Hands out the body; a body cut short is no page: the read that meets its end fails.
    BOOL InternetReadFile(HINTERNET file, void* buffer, DWORD bytesToRead,
                          DWORD* bytesRead) override;
    BOOL InternetCloseHandle(HINTERNET handle) override;

  protected:
    static constexpr BOOL Succeeded = 1;
    static constexpr BOOL Failed = 0;

    struct THandle {
        virtual ~THandle() = default;
    };
    struct TSession : THandle {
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

    HINTERNET Add(std::unique_ptr<THandle> object);
    template <class T>
    T* Find(HINTERNET handle) const {
        const auto it = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == handles_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    // Closes every handle; for a backend that must outlive them.
    void CloseAll() { handles_.clear(); }

  private:
    // Handles are numbers that are never reused, so a closed or foreign handle is only unknown,
    // never another object.
    std::map<std::uintptr_t, std::unique_ptr<THandle>> handles_;
    std::uintptr_t nextHandle_ = 1;
};
