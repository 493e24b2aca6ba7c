// The WinINet calls over an HTTP client (platform/backend/Http.h), the same for every system:
// the handles the units hold (session, connection, request), the login asked for on a 401 and
// kept in the session's memory for its host only, and the reads of the page the last send
// brought. The client does each send's GET whole.
#pragma once

#include <memory>

#include "platform/backend/Http.h"
#include "platform/winapi/WinInetApi.h"

// One send at a time per session: a send from inside the wait of another fails at once, and so
// does one once the program's end has begun. A body cut short is no page: the read that meets
// its end fails. After a 401, InternetErrorDlg asks for a login for the request's host (the
// login seam keeps a poll a second from asking again a user who said no) and answers "retry"
// when one was given.
std::unique_ptr<TWinInetApi> MakeWinInet(std::unique_ptr<THttpClient> client);
