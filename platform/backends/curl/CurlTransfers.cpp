// Transfers over curl's multi interface, driven by socket watches and a loop timer.
#include "platform/backends/curl/CurlTransfers.h"

#include <exception>

// Curl keeps `this` as the user data of both callbacks, so sockets it wants watched reach OnSocket
// and its next deadline reaches OnDeadline; the object therefore must stay where it is, which is
// why copying is deleted.
TCurlTransfers::TCurlTransfers() {
    CURLM* multi = multi_.get();
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, OnSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, OnDeadline);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
}

// The wait lives on this frame: wait_ points at it only while it runs, and result_ starts at
// CURLE_OK for this transfer. A wait that does not finish gives CURLE_ABORTED_BY_CALLBACK, and the
// handle is taken back out of the multi handle either way, so the easy handle can be set up again.
CURLcode TCurlTransfers::Perform(CURL* curl) {
    if (curl_multi_add_handle(multi_.get(), curl) != CURLM_OK) return CURLE_FAILED_INIT;
    TModalWait wait;
    wait_ = &wait;
    result_ = CURLE_OK;
    Act(CURL_SOCKET_TIMEOUT, 0);  // starts it at once: a kept-alive connection sends now
    const bool finished = wait.Run();
    wait_ = nullptr;
    curl_multi_remove_handle(multi_.get(), curl);
    return finished ? result_ : CURLE_ABORTED_BY_CALLBACK;
}

// CURL_SOCKET_TIMEOUT with no events tells curl its deadline has passed; otherwise the watch's
// readiness becomes curl's in/out flags. Every finished transfer is drained from curl's queue, and
// a finished one ends the current wait with its result; when no wait is set, it is only dropped.
void TCurlTransfers::Act(curl_socket_t socket, int ready) {
    int running = 0;
    curl_multi_socket_action(multi_.get(), socket,
                             (ready & TSocketWatch::Readable ? CURL_CSELECT_IN : 0) |
                                 (ready & TSocketWatch::Writable ? CURL_CSELECT_OUT : 0),
                             &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg != CURLMSG_DONE || !wait_) continue;
        result_ = message->data.result;
        wait_->Finish();
    }
}

// CURL_POLL_REMOVE drops the socket's watch. Otherwise a watched socket only changes its events,
// and a new one gets a watch whose callback moves the transfers on through Act.
int TCurlTransfers::OnSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
    auto& self = *static_cast<TCurlTransfers*>(user);
    try {
        if (what == CURL_POLL_REMOVE) {
            self.watches_.erase(socket);
            return 0;
        }
        const int events = (what & CURL_POLL_IN ? TSocketWatch::Readable : 0) |
                           (what & CURL_POLL_OUT ? TSocketWatch::Writable : 0);
        std::unique_ptr<TSocketWatch>& watch = self.watches_[socket];
        if (watch) {
            watch->SetEvents(events);
        } else {
            watch = std::make_unique<TSocketWatch>(
                socket, events, [&self, socket](int ready) { self.Act(socket, ready); });
        }
        return 0;
    } catch (const std::exception&) {
        return -1;  // curl fails the transfer; nothing may pass through its C frames
    }
}

// A negative time means curl wants no deadline, so the timer stops; any other value (re)starts it.
int TCurlTransfers::OnDeadline(CURLM*, long milliseconds, void* user) {
    auto& self = *static_cast<TCurlTransfers*>(user);
    if (milliseconds < 0) {
        self.deadline_.Stop();
    } else {
        self.deadline_.Start(milliseconds);
    }
    return 0;
}
