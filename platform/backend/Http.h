// The HTTP client behind the WinINet calls (platform/winapi/WinInet.h), which keep the units'
// handles, their logins and their reads in one place for every backend (WinInetHandles.h) and
// ask a client of this kind for the page: the system's own for the program.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Dialogs.h"

// How long a request may take: to connect, and in all. The program keeps the defaults; a test
// about what happens at a limit sets short ones.
struct TRequestLimits {
    long ConnectMs = 5'000;
    long TransferMs = 15'000;
};

// One GET of a page, on port `port` of `host` for `object`, with no cache and no redirects
// followed.
struct THttpGet {
    // A name or an address exactly as the caller wrote it, never taken apart as a URL: a port,
    // a login or a path in it cannot change where the request goes.
    std::string host;
    unsigned port = 80;
    std::string object;
    std::optional<TLogin> login;  // sent as basic authorization
};

// What a GET brought.
struct THttpResponse {
    bool answered = false;  // a status line and the whole head arrived
    long status = 0;
    std::string body;    // at most 4 MiB
    bool whole = false;  // the body ended where the head said it would, within the cap
};

// A session: its connections are kept alive for its next GET to the same server.
class THttpSession {
  public:
    virtual ~THttpSession() = default;
    // Does the GET whole and returns when it has ended, bounded in time, waiting in the message
    // loop so that the program answers meanwhile. A GET that the program's end overtakes ends
    // early.
    virtual THttpResponse Get(const THttpGet& get) = 0;
};

class THttpClient {
  public:
    virtual ~THttpClient() = default;
    // A session that sends `agent` as its user agent (none: the client's default); null when
    // none can be opened.
    virtual std::unique_ptr<THttpSession> OpenSession(const std::optional<std::string>& agent) = 0;
};
