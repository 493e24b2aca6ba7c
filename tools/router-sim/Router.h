// The simulated router's web server: serves the status page on the main port in the current
// mode, counts connections and requests, and keeps the last request head for inspection.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Listener.h"
#include "Socket.h"

enum class TMode {
    Connected,
    Disconnected,
    Garbage,
    Empty,
    NotFound,
    Login,
    Slow,
    Hang,
    Stall,
    Cutoff,
    CutBeforeWan,
    CutInWanIp,
    CutLastByte,
    CutInHead,
    Reset,
    Huge,
    Big,
    BadStatus,
    Redirect,
    Closed,
};

std::optional<TMode> ParseMode(std::string_view name);

struct TRouterConfig {
    std::string address = "127.0.0.1";
    std::uint16_t port = 80;
    std::string user = "admin";
    std::optional<std::string> password;       // without one, login mode accepts nobody
    std::chrono::milliseconds slowPage{2000};  // how long "slow" takes to send its page
};

class TRouter {
  public:
    explicit TRouter(TRouterConfig config);
    ~TRouter();

    // Switches at once; leaving or entering "closed" opens or closes the main port. False when
    // the main port cannot listen (errno tells why).
    bool SetMode(TMode mode);
    std::string Stats() const;
    std::string LastRequest() const;
    // Ends every open connection and stops listening.
    void Stop();

  private:
    void ServeConnection(int fd);
    // False when the connection must end.
    bool Answer(int fd, const THttpRequest& request);
    bool Authorized(const THttpRequest& request) const;
    std::string Page(TMode mode) const;

    TRouterConfig config_;
    std::string expectedAuthorization_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::atomic<TMode> mode_{TMode::Connected};
    std::atomic<bool> stopping_{false};
    std::atomic<long> connections_{0};
    std::atomic<long> requests_{0};
    mutable std::mutex lastMutex_;
    std::string lastRequest_;
    std::mutex modeMutex_;  // serialises mode switches
    TListener listener_;
};
