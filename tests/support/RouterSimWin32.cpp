// The simulated router for tests of the Windows build. router-sim is a Linux program, so
// tests/windows/wine-tests.sh starts one on each address the tests use before they run, with
// the login password in ROUTER_SIM_PASSWORD (which Wine passes on to the tests); a RouterSim
// here only switches that router to its mode and counts its stats from there.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdlib>

#include "tests/support/RouterSim.h"

namespace {
struct TSocket {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ~TSocket() {
        if (s != INVALID_SOCKET) ::closesocket(s);
    }
};

bool StartWinsock() {
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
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

// The control request over a socket of its own; the whole answer, up to the connection's end.
std::string RouterSim::Exchange(const std::string& request) {
    if (!StartWinsock()) Fail("no Winsock");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = ::htons(ControlPort);
    ::inet_pton(AF_INET, address_.c_str(), &addr.sin_addr);
    TSocket socket;
    if (::connect(socket.s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        Fail("control port of " + address_ + " unreachable (does wine-tests.sh start it?)");
    const DWORD limit = ControlAnswerSeconds * 1000;
    ::setsockopt(socket.s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit),
                 sizeof limit);
    if (::send(socket.s, request.data(), static_cast<int>(request.size()), 0) !=
        static_cast<int>(request.size()))
        Fail("control request not sent");
    std::string response;
    char chunk[4096];
    int n;
    while ((n = ::recv(socket.s, chunk, sizeof chunk, 0)) > 0)
        response.append(chunk, static_cast<std::size_t>(n));
    if (n < 0) Fail("no whole answer on the control port");
    return response;
}
