// WinINet itself, for the Win32 HTTP backend (win32/WinInet.cpp): a session, and one GET done
// whole on a thread of its own, so that the GUI thread can wait for it in the message loop.
#pragma once

#include <memory>
#include <mutex>

#include "platform/core/System.h"

namespace win32 {
// A WinINet session, direct, with no cache, cookies, redirects, stored logins or dialogs of
// WinINet's own. Its connections are kept alive for the next GET to the same server.
class TInternetSession {
  public:
    // Null when WinINet cannot open one. The agent is Windows-1252; a null one sends WinINet's
    // own.
    static std::shared_ptr<TInternetSession> Open(const char* agent, long connectMs,
                                                  long receiveMs);
    ~TInternetSession();
    TInternetSession(const TInternetSession&) = delete;
    TInternetSession& operator=(const TInternetSession&) = delete;

    void* Handle() const { return handle_; }
    // How long a send or a read may wait for the router.
    long ReceiveMs() const { return receiveMs_; }

  private:
    TInternetSession(void* handle, long receiveMs) : handle_(handle), receiveMs_(receiveMs) {}
    void* handle_;
    long receiveMs_;
};

struct THttpGet {
    AnsiString host;  // Windows-1252, like the object
    unsigned port = 80;
    AnsiString object;
    AnsiString authorization;  // the Authorization header's value; empty for none
};

struct THttpResponse {
    bool answered = false;  // a status line and the whole head arrived
    long status = 0;
    std::string body;    // at most 4 MiB
    bool whole = false;  // the body ended where the head said it would, within the cap
};

// One GET of a page. Run does it on the calling thread and returns when it has ended; Cancel,
// from any other thread, makes it end early. The response can be read at any time: what has
// come so far, never whole before the body has ended.
class TNativeGet {
  public:
    TNativeGet(std::shared_ptr<TInternetSession> session, THttpGet get);
    TNativeGet(const TNativeGet&) = delete;
    TNativeGet& operator=(const TNativeGet&) = delete;

    void Run();
    void Cancel();
    THttpResponse Response() const;

  private:
    void ReadBody(void* request);
    void CloseRequest();

    const std::shared_ptr<TInternetSession> session_;
    const THttpGet get_;
    mutable std::mutex mutex_;
    THttpResponse response_;
    void* request_ = nullptr;  // while Run has it open
    bool cancelled_ = false;
};
}  // namespace win32
