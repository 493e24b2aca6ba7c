// What RouterSim says to the control port and reads from its answers, the same on every
// system; RouterSimPosix.cpp and RouterSimWin32.cpp start or find the router and carry the
// request over their sockets (Exchange).
#include "tests/support/RouterSim.h"

#include <cstdio>
#include <stdexcept>

void RouterSim::Fail(const std::string& what) {
    throw std::runtime_error("router-sim: " + what);
}

std::string RouterSim::Url(const std::string& path) const {
    return address_ + path;
}

void RouterSim::SetMode(const std::string& mode) {
    if (Control("/mode/" + mode) != "ok\n") Fail("cannot switch to mode " + mode);
}

RouterSim::Stats RouterSim::GetStats() {
    Stats stats;
    if (std::sscanf(Control("/stats").c_str(), "connections %ld requests %ld", &stats.connections,
                    &stats.requests) != 2)
        Fail("unreadable stats");
    stats.connections -= baseline_.connections;
    stats.requests -= baseline_.requests;
    return stats;
}

std::string RouterSim::LastRequest() {
    return Control("/last-request");
}

// One GET on the control port; the body, or "" with any status other than 200.
std::string RouterSim::Control(const std::string& path) {
    const std::string response = Exchange("GET " + path + " HTTP/1.1\r\nHost: " + address_ +
                                          "\r\nConnection: close\r\n\r\n");
    const std::size_t body = response.find("\r\n\r\n");
    if (!response.starts_with("HTTP/1.1 200 ") || body == std::string::npos) return "";
    return response.substr(body + 4);
}
