// POSIX socket helpers for the simulated router.
#include "Socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {
// Limit on a request head; a larger head ends the connection without a request.
constexpr std::size_t MaxHeadSize = 64 * 1024;

// std::equal with both ranges compares lengths too, so strings of different length never match.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A trailing CR is also trimmed, because Header splits lines on LF only.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

TSocket& TSocket::operator=(TSocket&& other) noexcept {
    if (this != &other) {
        // A self-move is skipped. Release leaves other at -1, so its destructor closes nothing.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

TSocket::~TSocket() {
    if (fd_ >= 0) ::close(fd_);
}

int TSocket::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a send on a closed connection fail with EPIPE instead of raising
        // SIGPIPE. Partial sends loop until everything is out; any error or zero return gives
        // false.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void WaitForPeerClose(int fd) {
    char scratch[4096];
    for (;;) {
        ssize_t n = ::recv(fd, scratch, sizeof scratch, 0);
        if (n < 0 && errno == EINTR) continue;
        // Returns when the peer closes (0) or on any error other than EINTR; everything received
        // is thrown away.
        if (n <= 0) return;
    }
}

void WaitUntilPeerHasRead(int fd, std::chrono::milliseconds patience) {
    sockaddr_in self{}, peer{};
    socklen_t length = sizeof self;
    // This relies on Linux's /proc/net/tcp; it gives up at once on failing calls or a non-IPv4
    // socket.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&self), &length) != 0) return;
    length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return;
    if (self.sin_family != AF_INET) return;
    // The peer's socket as /proc/net/tcp names it: its address, then ours, each as the 32-bit
    // value in memory and the port, in hexadecimal.
    char key[64];
    std::snprintf(key, sizeof key, "%08X:%04X %08X:%04X", peer.sin_addr.s_addr,
                  ntohs(peer.sin_port), self.sin_addr.s_addr, ntohs(self.sin_port));
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream table("/proc/net/tcp");
        std::string line;
        bool unread = false;
        while (std::getline(table, line)) {
            // "  N: LOCAL REMOTE STATE TX:RX ..."
            const std::size_t at = line.find(key);
            if (at == std::string::npos) continue;
            // The search skips the key plus the space, two-digit state and space, and the colon
            // found next is the one in "TX:RX". The receive queue follows it, and nonzero means
            // unread data. The last matching row decides.
            const std::size_t rx = line.find(':', at + std::strlen(key) + 4);
            unread = rx != std::string::npos && line.compare(rx + 1, 8, "00000000") != 0;
        }
        // Returns once the row shows nothing unread or is gone; otherwise it polls every 5 ms
        // until the patience runs out.
        if (!unread) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string THttpRequest::Header(std::string_view name) const {
    std::string_view rest(head);
    rest.remove_prefix(std::min(rest.size(), rest.find("\r\n") + 2));  // skip the request line
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without LF is taken whole.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        std::size_t colon = line.find(':');
        // The first header whose name matches, ignoring case, wins; a missing header gives an
        // empty string.
        if (colon != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, colon)), name))
            return std::string(Trim(line.substr(colon + 1)));
    }
    return {};
}

bool THttpRequest::KeepAlive() const {
    std::string connection = Header("Connection");
    // HTTP/1.1 keeps the connection unless told "close"; any other version, including an unparsed
    // one, keeps it only when asked with "keep-alive".
    if (version == "HTTP/1.1") return !EqualsNoCase(connection, "close");
    return EqualsNoCase(connection, "keep-alive");
}

bool TRequestReader::Fill() {
    char chunk[4096];
    for (;;) {
        // One recv appends whatever has arrived; false means the peer closed or an error occurred.
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

std::optional<THttpRequest> TRequestReader::Next() {
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
        // The size is checked before each fill, so the buffer can pass the limit by up to one
        // chunk before the reader gives up.
        if (buffer_.size() > MaxHeadSize || !Fill()) return std::nullopt;
    }
    THttpRequest request;
    request.head = buffer_.substr(0, end + 4);
    // Bytes after the head stay in the buffer; they belong to the body or to the next pipelined
    // request.
    buffer_.erase(0, end + 4);

    std::string_view line(request.head.data(), request.head.find("\r\n"));
    std::size_t s1 = line.find(' ');
    std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
    // A request line without two spaces leaves method, target and version empty, so Answer later
    // sees a method that is not GET.
    if (s2 != std::string_view::npos) {
        request.method = line.substr(0, s1);
        request.target = line.substr(s1 + 1, s2 - s1 - 1);
        request.version = line.substr(s2 + 1);
    }

    std::string length = request.Header("Content-Length");
    std::size_t bodySize = 0;
    // A missing or non-numeric Content-Length leaves bodySize at 0, because from_chars does not
    // touch the value when it fails.
    std::from_chars(length.data(), length.data() + length.size(), bodySize);
    while (buffer_.size() < bodySize) {
        if (!Fill()) return std::nullopt;
    }
    // The body is only skipped, never stored.
    buffer_.erase(0, bodySize);
    return request;
}
