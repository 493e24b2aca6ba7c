// The simulated router for tests of the Windows build. router-sim is a Linux program, so
// tests/windows/wine-tests.sh starts one on each address the tests use before they run, with
// the login password in ROUTER_SIM_PASSWORD (which Wine passes on to the tests); a RouterSim
// here only switches that router to its mode and counts its stats from there.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/RouterSim.h"

namespace {
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("router-sim: " + what);
}

struct TSocket {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ~TSocket() {
        if (s != INVALID_SOCKET) ::closesocket(s);
    }
};

void StartWinsock() {
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) Fail("no Winsock");
}
}  // namespace

RouterSim::RouterSim(std::string address, const std::string& mode, const std::string& password)
    : address_(std::move(address)) {
    const char* running = std::getenv("ROUTER_SIM_PASSWORD");
    if (!password.empty() && (!running || password != running))
        Fail("the router on " + address_ + " runs with another password");
    SetMode(mode);
    baseline_ = GetStats();
}

RouterSim::~RouterSim() = default;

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
    StartWinsock();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = ::htons(ControlPort);
    ::inet_pton(AF_INET, address_.c_str(), &addr.sin_addr);
    TSocket socket;
    if (::connect(socket.s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        Fail("control port of " + address_ + " unreachable (does wine-tests.sh start it?)");
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: " + address_ + "\r\nConnection: close\r\n\r\n";
    if (::send(socket.s, request.data(), static_cast<int>(request.size()), 0) !=
        static_cast<int>(request.size()))
        Fail("control request not sent");
    std::string response;
    char chunk[4096];
    int n;
    while ((n = ::recv(socket.s, chunk, sizeof chunk, 0)) > 0)
        response.append(chunk, static_cast<std::size_t>(n));
    const std::size_t body = response.find("\r\n\r\n");
    if (!response.starts_with("HTTP/1.1 200 ") || body == std::string::npos) return "";
    return response.substr(body + 4);
}
