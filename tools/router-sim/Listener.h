// A TCP listener on one loopback address and port that serves each connection on a thread of
// its own. It can stop listening and listen again, which the router's "closed" mode needs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "Socket.h"

class TListener {
  public:
    using THandler = std::function<void(int fd)>;

    TListener(std::string address, std::uint16_t port, THandler handler);
    ~TListener();
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;

    // Starts listening unless it already does; false (with errno set) when binding fails.
    bool Open();
    // Stops listening: new connections are refused; open ones go on.
    void Close();
    // Shuts every open connection down, so that their handlers return.
    void DropConnections();
    // Waits until every connection handler has returned.
    void WaitIdle();

  private:
    void AcceptLoop(int listenFd);
    void Serve(int fd);

    std::string address_;
    std::uint16_t port_;
    THandler handler_;

    std::mutex openMutex_;  // serialises Open and Close
    TSocket listenSocket_;
    std::thread acceptThread_;

    std::mutex mutex_;  // guards the open connections
    std::condition_variable idle_;
    std::set<int> connections_;
};
