// The lock that makes one program of a user the watcher of a router for a log: a file beside
// the log, named after the user and the router, locked (flock) for as long as that program
// watches the router. It holds the watcher's process id, and goes when the watcher lets go.
// Being a lock, it cannot be silent: a program that hangs still holds it, and one that died
// has let go.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/backends/qt/QtUnixFd.h"

class TRouterLock {
  public:
    // Tries once, without waiting, to take the lock of the router at `address` for the log
    // `logFile`.
    TRouterLock(const std::string& logFile, const std::string& address);
    // Lets go: the file goes first, while it is still locked, so nobody takes a lock on a file
    // that no longer has a name.
    ~TRouterLock();
    TRouterLock(TRouterLock&& other) noexcept;
    TRouterLock& operator=(TRouterLock&&) = delete;
    TRouterLock(const TRouterLock&) = delete;

    // This program watches the router now.
    bool Held() const { return held_; }
    // Another program holds it: its process id, or 0 while that program has not written it yet.
    pid_t Holder() const { return holder_; }
    // The lock cannot be had at all (a file that is not the user's, a folder that cannot be
    // written): why, for the user. Empty otherwise.
    const std::string& Problem() const { return problem_; }

  private:
    TUnixFd file_;
    std::string path_;
    bool held_ = false;
    pid_t holder_ = 0;
    std::string problem_;
};
