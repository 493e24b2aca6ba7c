// uInternet: fetches a page from the router over the process-wide internet session.
#pragma once

#include "platform/core/SysUtils.h"
#include "platform/winapi/WinInet.h"

class EInetException : public Exception {
  public:
    using Exception::Exception;
};

class EInetSendRequest : public EInetException {
  public:
    using EInetException::EInetException;
};

// The session handle; null while no session is open.
extern HINTERNET InetSession;

bool InetOpen(const AnsiString& agentName);
bool InetClose();
// GET of the URL's page; an empty body when nothing could be fetched or the body ended early.
// Raises EInetSendRequest when the request cannot be sent.
AnsiString InetGetUrl(HWND owner, AnsiString url);

namespace uInternet {
void Finalize();
}
