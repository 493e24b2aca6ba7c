// The question over a non-blocking Unix socket, every step of it bounded by the deadline.
#include "platform/backends/qt/QtRendezvousAsk.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/backends/qt/QtUnixFd.h"

namespace {
// Connects, or says why not; a listener whose queue is full (a program that does not accept)
// is tried again.
std::optional<TReply> Connect(int socket, const std::string& path, TDeadline& deadline) {
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (path.size() >= sizeof where.sun_path) return TReply::Gone;
    std::memcpy(where.sun_path, path.c_str(), path.size() + 1);
    for (;;) {
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0) {
            return std::nullopt;
        }
        if (errno == ECONNREFUSED || errno == ENOENT) return TReply::Gone;
        if (errno != EAGAIN && errno != EINTR) return TReply::Declined;
        if (!deadline.Pause()) return TReply::Silent;
    }
}

bool SameUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}
}  // namespace

TReply Ask(const std::string& socketPath, const std::string& address, TDeadline& deadline) {
    const TUnixFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket || address.size() >= MaxQuestion) return TReply::Declined;
    if (const std::optional<TReply> failed = Connect(socket.Get(), socketPath, deadline)) {
        return *failed;
    }
    // A socket that another user put there learns nothing.
    if (!SameUser(socket.Get())) return TReply::Declined;
    const std::string question = address + '\0';
    for (std::size_t sent = 0; sent < question.size();) {
        const ssize_t n =
            ::send(socket.Get(), question.data() + sent, question.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (errno == EPIPE || errno == ECONNRESET) {
            return TReply::Gone;
        } else if ((errno != EAGAIN && errno != EINTR) ||
                   !deadline.WaitFor(socket.Get(), POLLOUT)) {
            return TReply::Silent;
        }
    }
    for (;;) {
        char answer = 0;
        const ssize_t n = ::recv(socket.Get(), &answer, 1, 0);
        if (n == 1) return answer == '1' ? TReply::Shown : TReply::Declined;
        if (n == 0) return TReply::Declined;  // it dropped the question
        if (errno != EAGAIN && errno != EINTR) return TReply::Declined;
        if (!deadline.WaitFor(socket.Get(), POLLIN)) return TReply::Silent;
    }
}
