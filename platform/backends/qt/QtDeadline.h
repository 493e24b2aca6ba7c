// The waits of the rendezvous: each ends by a deadline, and a signal that ends the program
// (SIGTERM, SIGINT, SIGHUP, as CatchEndSignals caught them) ends it too.
#pragma once

#include <chrono>
#include <functional>

class TDeadline {
  public:
    // `onSignal` gets the number of an end signal that came during a wait. A start that waits
    // ends by it at once; without it, the signal only ends the wait (and every later one), and
    // stays for the message loop to act on.
    TDeadline(std::chrono::milliseconds within, std::function<void(int signal)> onSignal);

    // Waits until `fd` has one of `events` (poll's), the deadline passes or a signal comes:
    // true for the first.
    bool WaitFor(int fd, short events);
    // Waits a short while before trying again; false once the deadline has passed.
    bool Pause();
    bool Passed() const;

  private:
    bool WaitUntil(int fd, short events, std::chrono::steady_clock::time_point until);

    std::chrono::steady_clock::time_point end_;
    std::function<void(int)> onSignal_;
    bool interrupted_ = false;
};
