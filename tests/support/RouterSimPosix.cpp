// Runs router-sim as a child process for tests, and reaches its control port (POSIX sockets).
#include "tests/support/RouterSim.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

// The child's environment is built from this list of the test's own variables.
extern char** environ;

namespace {
// Bounds the whole wait in WaitReady, however many reads it takes.
constexpr auto StartTimeout = std::chrono::seconds(10);
constexpr auto StopTimeout = std::chrono::seconds(5);

// Owns one descriptor and closes it when the scope ends, so a Fail that throws leaves no open
// descriptor behind. A value of -1 means it owns none.
struct TFd {
    int fd = -1;
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads the child's stdout until it says it is ready; false when it ends or takes too long.
bool WaitReady(int fd) {
    // The deadline is fixed once, and each poll waits only for the time left, so slow partial
    // output cannot stretch the wait beyond ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    std::string out;
    while (out.find("router-sim: ready\n") == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // A poll that times out (0) or fails (-1) ends the wait, and so does a deadline that has
        // already passed.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[256];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read of 0 means the child closed its stdout before it printed the ready line, most
        // likely because it exited.
        if (n <= 0) return false;
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

RouterSim::RouterSim(std::string address, const std::string& mode, const std::string& password)
    : address_(std::move(address)) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child. The dup2 below still gives the child
    // the write end as stdout, because the duplicated descriptor does not inherit the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) Fail("pipe failed");
    TFd readEnd{pipeFds[0]}, writeEnd{pipeFds[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, STDOUT_FILENO);

    // argv points into these strings, so args must live until posix_spawn returns.
    std::vector<std::string> args = {ROUTER_SIM_PATH,
                                     "--address",
                                     address_,
                                     "--port",
                                     "80",
                                     "--control-port",
                                     std::to_string(ControlPort),
                                     "--mode",
                                     mode};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    // Any ROUTER_SIM_PASSWORD the test process has is dropped. The child then gets only the given
    // password, or none when it is empty. 20 is the length of the prefix.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ROUTER_SIM_PASSWORD=", 20) != 0) env.emplace_back(*e);
    if (!password.empty()) env.push_back("ROUTER_SIM_PASSWORD=" + password);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // posix_spawn returns the error number instead of setting errno, which is why rc goes to
    // strerror.
    const int rc =
        ::posix_spawn(&pid_, ROUTER_SIM_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Fail(std::string("cannot start ") + ROUTER_SIM_PATH + ": " + std::strerror(rc));
    ::close(writeEnd.fd);
    writeEnd.fd = -1;

    // A child that never got ready is killed and reaped, so no zombie or stray listener is left.
    if (!WaitReady(readEnd.fd)) {
        int status = 0;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        Fail("did not get ready on " + address_ + ":80 (see its message above)");
    }
}

RouterSim::~RouterSim() {
    // A pid_ below zero means there is no child to stop.
    if (pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + StopTimeout;
    int status = 0;
    // The child is polled without blocking every 10 ms. After five seconds SIGTERM is given up on,
    // and a SIGKILL and a blocking wait follow.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The control request over a socket of its own; the whole answer, up to the connection's end.
std::string RouterSim::Exchange(const std::string& request) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(ControlPort);
    ::inet_pton(AF_INET, address_.c_str(), &addr.sin_addr);
    TFd s{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (::connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        Fail("control port unreachable: " + std::string(std::strerror(errno)));
    // With this receive limit, a silent router makes recv return -1 after ten seconds, and the
    // check after the loop turns that into a failure.
    const timeval limit{ControlAnswerSeconds, 0};
    ::setsockopt(s.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    // MSG_NOSIGNAL turns a router that closed early into a failed send instead of a SIGPIPE. A
    // short send counts as a failure too.
    if (::send(s.fd, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size()))
        Fail("control request not sent");
    std::string response;
    char chunk[4096];
    ssize_t n;
    // The answer ends when the router closes the connection, which the request asks for with
    // Connection: close.
    while ((n = ::recv(s.fd, chunk, sizeof chunk, 0)) > 0)
        response.append(chunk, static_cast<std::size_t>(n));
    if (n < 0) Fail("no whole answer on the control port: " + std::string(std::strerror(errno)));
    return response;
}
