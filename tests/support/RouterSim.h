// Starts the simulated router (tools/router-sim) for a test, on port 80 of a loopback address of
// the test's own, and drives it through its control port. Stops it when destroyed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

class RouterSim {
  public:
    struct Stats {
        long connections = 0;  // TCP connections accepted on port 80
        long requests = 0;     // requests received on port 80
    };

    // Starts in the given mode. The password of the login mode goes to the router in its
    // environment, never on its command line; the user name is "admin". Throws
    // std::runtime_error when the router does not start or cannot listen. In the Windows build
    // the router runs already (RouterSimWin32.cpp): this switches it to the mode, and its
    // stats count from here.
    explicit RouterSim(std::string address, const std::string& mode = "connected",
                       const std::string& password = {});
    ~RouterSim();
    RouterSim(const RouterSim&) = delete;
    RouterSim& operator=(const RouterSim&) = delete;

    const std::string& Address() const { return address_; }
    // The router address followed by a path, as the program is given it.
    std::string Url(const std::string& path = "/_SystemInfo.htm") const;

    // Throws std::runtime_error for an unknown mode.
    void SetMode(const std::string& mode);
    Stats GetStats();
    // The raw head of the last request on port 80: request line and headers.
    std::string LastRequest();

    static constexpr int ControlPort = 8081;
    // router-sim answers a control request at once: one that takes longer fails the test.
    static constexpr int ControlAnswerSeconds = 10;

  private:
    [[noreturn]] static void Fail(const std::string& what);
    std::string Control(const std::string& path);
    // Sends a control request and returns the whole answer: the socket calls of each system
    // (RouterSimPosix.cpp, RouterSimWin32.cpp).
    std::string Exchange(const std::string& request);

    std::string address_;
    pid_t pid_ = -1;
    Stats baseline_;  // Windows: the stats of the router that ran already; zero elsewhere
};
