// Small POSIX socket helpers for the simulated router: an owned descriptor, whole writes, and a
// reader that takes HTTP request heads off a connection.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class TSocket {
  public:
    TSocket() = default;
    explicit TSocket(int fd) : fd_(fd) {}
    TSocket(TSocket&& other) noexcept : fd_(other.Release()) {}
    TSocket& operator=(TSocket&& other) noexcept;
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    ~TSocket();

    int Fd() const { return fd_; }
    int Release();

  private:
    int fd_ = -1;
};

// Writes all of data; false when the peer is gone.
bool SendAll(int fd, std::string_view data);

// Reads until the peer closes or the connection is shut down; used by the faults that keep a
// connection open without answering.
void WaitForPeerClose(int fd);

// Waits, at most `patience`, until the peer, a socket on this host (the simulated router is only
// ever reached over loopback), has read all it was sent: its receive queue in /proc/net/tcp is
// empty. A reset throws away what the peer has not read yet, the head included, so a router that
// resets a connection once its head is out waits for this first.
void WaitUntilPeerHasRead(int fd, std::chrono::milliseconds patience);

// A request head as received, and the parts the router looks at.
struct THttpRequest {
    std::string head;  // request line and headers, with the blank line that ends them
    std::string method;
    std::string target;
    std::string version;
    std::string Header(std::string_view name) const;  // first value, empty if absent
    bool KeepAlive() const;
};

// Reads request heads one after another from a connection; a request body announced by
// Content-Length is skipped.
class TRequestReader {
  public:
    explicit TRequestReader(int fd) : fd_(fd) {}
    // The next request, or nothing when the peer closed or sent a head that is too large.
    std::optional<THttpRequest> Next();

  private:
    bool Fill();
    int fd_;
    std::string buffer_;
};
