// router-sim: a simulated home router for the demo and the tests. It serves the router's status
// page on a loopback address and switches between connected, disconnected and a set of faults
// through its control port.
#include <arpa/inet.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Control.h"
#include "Router.h"

namespace {
// Settings gathered from the command line; a field that no option sets keeps the default shown
// here or in TRouterConfig.
struct TOptions {
    TRouterConfig router;
    std::uint16_t controlPort = 8081;
    TMode mode = TMode::Connected;
};

// Each parse error ends here with exit status 2, before any socket is opened.
[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "router-sim: " << problem
              << "\nusage: router-sim [--address 127.0.0.1] [--port 80] [--control-port 8081]"
                 " [--mode connected] [--user admin] [--password-file FILE]"
                 " [--slow-seconds 2]\n"
                 "The login password comes from FILE or the environment variable "
                 "ROUTER_SIM_PASSWORD.\n";
    std::exit(2);
}

// strtol with the end pointer rejects empty text, trailing characters ("80x") and values outside
// 1..65535, so "0" or "70000" end in Usage.
std::uint16_t Port(const std::string& text) {
    char* end = nullptr;
    long port = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || port < 1 || port > 65535) Usage("bad port " + text);
    return static_cast<std::uint16_t>(port);
}

// Same checks as Port, limited to 1..3600 seconds.
std::chrono::seconds Seconds(const std::string& text) {
    char* end = nullptr;
    long seconds = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || seconds < 1 || seconds > 3600) Usage("bad seconds " + text);
    return std::chrono::seconds(seconds);
}

bool IsLoopback(const std::string& address) {
    in_addr a{};
    return ::inet_pton(AF_INET, address.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

// The whole file is the password, read in binary; only trailing CR and LF are stripped, so
// "secret\r\n" becomes "secret" while spaces are kept.
std::string ReadPassword(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Usage("cannot read the password file");
    std::ostringstream text;
    text << in.rdbuf();
    std::string password = text.str();
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r'))
        password.pop_back();
    return password;
}

// Every option takes a value, so a flag given last is rejected, and a repeated option overrides
// the earlier one. Both checks after the loop also cover the default address, and a password file
// takes precedence over ROUTER_SIM_PASSWORD.
TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    std::string passwordFile;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (i + 1 >= argc) Usage("missing value for " + name);
        std::string value = argv[++i];
        if (name == "--address")
            options.router.address = value;
        else if (name == "--port")
            options.router.port = Port(value);
        else if (name == "--control-port")
            options.controlPort = Port(value);
        else if (name == "--user")
            options.router.user = value;
        else if (name == "--password-file")
            passwordFile = value;
        else if (name == "--slow-seconds")
            options.router.slowPage = Seconds(value);
        else if (name == "--mode") {
            auto mode = ParseMode(value);
            if (!mode) Usage("unknown mode " + value);
            options.mode = *mode;
        } else
            Usage("unknown option " + name);
    }
    if (!IsLoopback(options.router.address))
        Usage("the address must be a loopback address (127.0.0.0/8)");
    if (!passwordFile.empty())
        options.router.password = ReadPassword(passwordFile);
    else if (const char* env = std::getenv("ROUTER_SIM_PASSWORD"))
        options.router.password = env;
    return options;
}
}  // namespace

int main(int argc, char** argv) {
    TOptions options = ParseOptions(argc, argv);

    // Every thread inherits this mask, so the signals reach only the sigwait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    // With SIGPIPE ignored, writing to a vanished peer returns an error rather than killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    TRouter router(options.router);
    // A false return is reported as a listen failure on the status address and port, with errno as
    // the cause.
    if (!router.SetMode(options.mode)) {
        std::cerr << "router-sim: cannot listen on " << options.router.address << ":"
                  << options.router.port << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    TListener control(options.router.address, options.controlPort,
                      [&router](int fd) { ServeControl(router, fd); });
    if (!control.Open()) {
        std::cerr << "router-sim: cannot listen on " << options.router.address << ":"
                  << options.controlPort << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::cout << "router-sim: ready" << std::endl;

    int signal = 0;
    // The main thread sleeps here until SIGTERM or SIGINT arrives.
    sigwait(&stop, &signal);
    // The listener closes first so no new handler starts. Open control connections are then
    // dropped and awaited, because each handler holds a reference to router and must finish before
    // router.Stop().
    control.Close();
    control.DropConnections();
    control.WaitIdle();
    router.Stop();
    return 0;
}
