// The rendezvous' waits over poll, with the pipe of the end signals among what is watched.
#include "platform/backends/qt/QtDeadline.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/backends/qt/QtEndSignals.h"

namespace {
// How long a wait lasts before a lock or a connection that was not to be had is tried again.
constexpr std::chrono::milliseconds Retry{20};
}  // namespace

TDeadline::TDeadline(std::chrono::milliseconds within, std::function<void(int)> onSignal)
    : end_(std::chrono::steady_clock::now() + within), onSignal_(std::move(onSignal)) {}

bool TDeadline::Passed() const {
    return interrupted_ || std::chrono::steady_clock::now() >= end_;
}

bool TDeadline::WaitFor(int fd, short events) {
    return WaitUntil(fd, events, end_);
}

bool TDeadline::Pause() {
    WaitUntil(-1, 0, std::min(end_, std::chrono::steady_clock::now() + Retry));
    return !Passed();
}

bool TDeadline::WaitUntil(int fd, short events, std::chrono::steady_clock::time_point until) {
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (interrupted_ || now >= until) return false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        // A negative descriptor is left out by poll: then only the signals are watched.
        pollfd watched[2] = {{fd, events, 0}, {EndSignalPipe(), POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0 && (watched[1].revents & POLLIN) != 0) {
            interrupted_ = true;
            char signal = 0;
            if (onSignal_ && ::read(watched[1].fd, &signal, 1) == 1) onSignal_(signal);
            return false;
        }
        if (ready > 0 && watched[0].revents != 0) return true;
    }
}
