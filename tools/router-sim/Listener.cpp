// TCP listener with a thread per connection.
#include "Listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

TListener::TListener(std::string address, std::uint16_t port, THandler handler)
    : address_(std::move(address)), port_(port), handler_(std::move(handler)) {}

// The order matters. Stopping the accept loop first keeps new connections out. Shutting the open
// ones down makes their handlers return. Waiting comes last, because the detached Serve threads
// still use this object.
TListener::~TListener() {
    Close();
    DropConnections();
    WaitIdle();
}

bool TListener::Open() {
    std::lock_guard lock(openMutex_);
    // Listening already counts as success, so calling Open more than once is harmless.
    if (listenSocket_.Fd() >= 0) return true;

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port_);
    if (::inet_pton(AF_INET, address_.c_str(), &addr.sin_addr) != 1) {
        // inet_pton does not set errno for a malformed address, so it is set here for callers that
        // read errno.
        errno = EINVAL;
        return false;
    }
    TSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (s.Fd() < 0) return false;
    int on = 1;
    ::setsockopt(s.Fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(s.Fd(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    if (::listen(s.Fd(), 64) != 0) return false;

    // The socket is kept only after listen succeeds; on any earlier return, s closes its
    // descriptor itself.
    listenSocket_ = std::move(s);
    acceptThread_ = std::thread(&TListener::AcceptLoop, this, listenSocket_.Fd());
    return true;
}

void TListener::Close() {
    std::lock_guard lock(openMutex_);
    if (listenSocket_.Fd() < 0) return;
    // Shutting a listening socket down wakes the blocked accept() on Linux.
    ::shutdown(listenSocket_.Fd(), SHUT_RDWR);
    // The join comes before the socket is reset, so the accept thread never touches a closed or
    // reused descriptor.
    acceptThread_.join();
    listenSocket_ = TSocket();
}

void TListener::DropConnections() {
    std::lock_guard lock(mutex_);
    for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
}

void TListener::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return connections_.empty(); });
}

void TListener::AcceptLoop(int listenFd) {
    for (;;) {
        // Only EINTR and ECONNABORTED are retried. Every other failure ends the thread, including
        // the one caused by Close shutting the socket down.
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // shut down
        }
        {
            std::lock_guard lock(mutex_);
            connections_.insert(fd);
        }
        // The thread is detached; the connections_ set, not the thread object, is what tracks it.
        std::thread(&TListener::Serve, this, fd).detach();
    }
}

void TListener::Serve(int fd) {
    handler_(fd);
    std::lock_guard lock(mutex_);
    // The erase and the close both happen under the lock, so DropConnections can never shut down a
    // descriptor number after it has been reused.
    connections_.erase(fd);
    ::close(fd);
    // Waiters are woken only when the last connection leaves, which is the condition WaitIdle
    // waits for.
    if (connections_.empty()) idle_.notify_all();
}
