// Control requests of the simulated router.
#include "Control.h"

#include <cerrno>
#include <cstring>

namespace {
// Every reply states Content-Length and Connection: close, so a client reads exactly the body and
// then sees the connection end.
void Reply(int fd, int status, std::string_view reason, const std::string& body) {
    SendAll(fd, "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
                    "\r\nContent-Type: text/plain\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}
}  // namespace

void ServeControl(TRouter& router, int fd) {
    TRequestReader reader(fd);
    auto request = reader.Next();
    // A connection that closes, or sends an oversized head, before a whole request arrives gets no
    // reply at all.
    if (!request) return;

    const std::string& target = request->target;
    constexpr std::string_view ModePrefix = "/mode/";
    if (request->method != "GET") {
        Reply(fd, 405, "Method Not Allowed", "GET only\n");
    } else if (target.starts_with(ModePrefix)) {
        // The rest of the target must be a name ParseMode knows, e.g. "/mode/slow"; an empty or
        // unknown name gives 404.
        auto mode = ParseMode(std::string_view(target).substr(ModePrefix.size()));
        if (!mode)
            Reply(fd, 404, "Not Found", "unknown mode\n");
        else if (!router.SetMode(*mode))
            Reply(fd, 500, "Internal Server Error",
                  std::string("cannot listen: ") + std::strerror(errno) + "\n");
        else
            Reply(fd, 200, "OK", "ok\n");
    } else if (target == "/stats") {
        Reply(fd, 200, "OK", router.Stats());
    } else if (target == "/last-request") {
        Reply(fd, 200, "OK", router.LastRequest());
    } else {
        Reply(fd, 404, "Not Found", "unknown command\n");
    }
}
