// A file descriptor that closes when it goes.
#pragma once

#include <unistd.h>

#include <utility>

class TUnixFd {
  public:
    explicit TUnixFd(int fd = -1) : fd_(fd) {}
    ~TUnixFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The moved-from object is left at -1, so only the new owner closes the descriptor.
    TUnixFd(TUnixFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TUnixFd& operator=(TUnixFd&& other) noexcept {
        // Swapping hands this object's previous descriptor to other, which closes it when it is
        // destroyed.
        std::swap(fd_, other.fd_);
        return *this;
    }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};
