// The transfers of a WinINet session over libcurl's multi interface, driven from the message
// loop: curl says which sockets and which deadline to watch, and each event there moves the
// transfer on, in whichever loop (the wait's own, a dialog's, a menu's) it comes. A transfer
// therefore goes on while a dialog opened during its wait is open, and the program answers while
// the router takes its time.
#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/backend/MessageLoop.h"

class TCurlTransfers {
  public:
    TCurlTransfers();
    TCurlTransfers(const TCurlTransfers&) = delete;
    TCurlTransfers& operator=(const TCurlTransfers&) = delete;

    // False when curl could not make the multi handle.
    explicit operator bool() const { return multi_ != nullptr; }
    // A transfer waits for its end.
    bool Busy() const { return wait_ != nullptr; }

    // Does the transfer that `curl` is set up for and answers its result, as curl_easy_perform
    // does, waiting in the message loop. When the program's end begins first, the transfer is
    // dropped half-way (CURLE_ABORTED_BY_CALLBACK). The connection stays in the cache of these
    // transfers for the next one.
    CURLcode Perform(CURL* curl);

  private:
    struct TMultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    void Act(curl_socket_t socket, int ready);
    static int OnSocket(CURL* curl, curl_socket_t socket, int what, void* user, void* socketData);
    static int OnDeadline(CURLM* multi, long milliseconds, void* user);

    // Declared before the multi handle, which still reports to them while it is cleaned up.
    std::map<curl_socket_t, std::unique_ptr<TSocketWatch>> watches_;
    TLoopTimer deadline_{[this] { Act(CURL_SOCKET_TIMEOUT, 0); }};
    std::unique_ptr<CURLM, TMultiDeleter> multi_{curl_multi_init()};  // and its connection cache
    TModalWait* wait_ = nullptr;                                      // of the transfer in flight
    CURLcode result_ = CURLE_OK;
};
