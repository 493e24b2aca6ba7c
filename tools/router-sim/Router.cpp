// The simulated router's main port and its modes.
#include "Router.h"

#include <sys/socket.h>

#include <array>
#include <thread>
#include <utility>

#include "Pages.h"
#include "platform/core/Base64.h"

namespace {
constexpr std::string_view StatusPath = "/_SystemInfo.htm";
// Body sizes of the "big" and "huge" modes; PaddedStatusPage brings the page to exactly these
// sizes.
constexpr std::size_t BigSize = 1'000'000;
constexpr std::size_t HugeSize = 8 * 1024 * 1024;
// The "slow" mode sends its page in this many timed pieces.
constexpr int SlowPieces = 20;

// The names the control port accepts, one for each TMode; the comparison is exact and
// case-sensitive.
constexpr std::array<std::pair<std::string_view, TMode>, 20> ModeNames{{
    {"connected", TMode::Connected},
    {"disconnected", TMode::Disconnected},
    {"garbage", TMode::Garbage},
    {"empty", TMode::Empty},
    {"notfound", TMode::NotFound},
    {"login", TMode::Login},
    {"slow", TMode::Slow},
    {"hang", TMode::Hang},
    {"stall", TMode::Stall},
    {"cutoff", TMode::Cutoff},
    {"cut-before-wan", TMode::CutBeforeWan},
    {"cut-in-wan-ip", TMode::CutInWanIp},
    {"cut-last-byte", TMode::CutLastByte},
    {"cut-in-head", TMode::CutInHead},
    {"reset", TMode::Reset},
    {"huge", TMode::Huge},
    {"big", TMode::Big},
    {"badstatus", TMode::BadStatus},
    {"redirect", TMode::Redirect},
    {"closed", TMode::Closed},
}};

// Reason phrases for the statuses this file sends; any other status reads "Unknown".
std::string_view Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        default:
            return "Unknown";
    }
}

// How much of the status page a body cut short sends.
std::size_t CutAt(TMode mode, std::string_view page) {
    // The status page always holds "WAN Status", so CutBeforeWan ends the body just before that
    // section title.
    const std::size_t wan = page.find("WAN Status");
    switch (mode) {
        case TMode::CutBeforeWan:
            return wan;
        case TMode::CutInWanIp: {
            // Six characters into the value of the WAN section's IP address: "203.0.".
            const std::string_view cell = "</td><td>";
            // The search for "IP Address" starts at the WAN section, which skips the LAN section's
            // IP row.
            return page.find(cell, page.find("IP Address", wan)) + cell.size() + 6;
        }
        case TMode::CutLastByte:
            return page.size() - 1;
        default:
            // Cutoff, Stall and Reset send the first half of the page.
            return page.size() / 2;
    }
}

// Makes the close that ends the connection a reset instead of an orderly end.
void ResetOnClose(int fd) {
    // Linger on with a zero timeout makes the later close send a reset and throw away any unsent
    // data.
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

// Any extra text must be whole header lines ending in CRLF, because the blank line that ends the
// head follows it directly.
std::string Head(int status, std::size_t length, bool keepAlive, std::string_view extra = {}) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(Reason(status)) +
                       "\r\nServer: router-sim\r\nContent-Type: text/html\r\nContent-Length: " +
                       std::to_string(length) + "\r\nCache-Control: no-cache\r\nConnection: " +
                       (keepAlive ? "keep-alive" : "close") + "\r\n";
    head += extra;
    return head + "\r\n";
}
}  // namespace

std::optional<TMode> ParseMode(std::string_view name) {
    for (auto [text, mode] : ModeNames)
        if (text == name) return mode;
    return std::nullopt;
}

TRouter::TRouter(TRouterConfig config)
    : config_(std::move(config)),
      listener_(config_.address, config_.port, [this](int fd) { ServeConnection(fd); }) {
    // Without a password, expectedAuthorization_ stays empty, and Authorized then refuses every
    // request.
    if (config_.password)
        expectedAuthorization_ = "Basic " + Base64(config_.user + ":" + *config_.password);
}

TRouter::~TRouter() {
    // Stop runs before the members go away, so that the handler threads using this object finish
    // first.
    Stop();
}

bool TRouter::SetMode(TMode mode) {
    std::lock_guard lock(modeMutex_);
    mode_ = mode;
    // The mode is stored before the port opens, so the first new connection already sees it; a
    // failed Open still leaves the mode switched.
    if (mode != TMode::Closed) return listener_.Open();
    // A router whose web server went down refuses new connections and drops the kept ones.
    listener_.Close();
    // Closing comes first so that no new connection arrives after the kept ones have been dropped.
    listener_.DropConnections();
    return true;
}

std::string TRouter::Stats() const {
    // The two counters are read separately, without a lock, so they may not come from the same
    // instant.
    return "connections " + std::to_string(connections_) + "\nrequests " +
           std::to_string(requests_) + "\n";
}

std::string TRouter::LastRequest() const {
    std::lock_guard lock(lastMutex_);
    return lastRequest_;
}

void TRouter::Stop() {
    // stopping_ lets a slow send give up between its pieces.
    stopping_ = true;
    listener_.Close();
    listener_.DropConnections();
    listener_.WaitIdle();
}

void TRouter::ServeConnection(int fd) {
    ++connections_;
    TRequestReader reader(fd);
    // Requests on a connection are answered one after another until Answer says the connection
    // must end or no whole request arrives; the listener then closes the descriptor.
    while (auto request = reader.Next()) {
        ++requests_;
        {
            std::lock_guard lock(lastMutex_);
            // Only the request head is kept; the reader has already discarded the body.
            lastRequest_ = request->head;
        }
        if (!Answer(fd, *request)) return;
    }
}

bool TRouter::Authorized(const THttpRequest& request) const {
    return !expectedAuthorization_.empty() &&
           request.Header("Authorization") == expectedAuthorization_;
}

std::string TRouter::Page(TMode mode) const {
    TStatusValues values;
    values.lanAddress = config_.address;
    values.upTime = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - started_);
    // Only Disconnected shows the WAN side as down; every other mode shows it as up.
    values.wanConnected = mode != TMode::Disconnected;
    switch (mode) {
        case TMode::Big:
            return PaddedStatusPage(values, BigSize);
        case TMode::Huge:
            return PaddedStatusPage(values, HugeSize);
        case TMode::Garbage:
            return GarbagePage();
        default:
            return StatusPage(values);
    }
}

bool TRouter::Answer(int fd, const THttpRequest& request) {
    // The mode is read once, so a switch during an answer cannot mix two modes' behaviour.
    const TMode mode = mode_;
    const bool keepAlive = request.KeepAlive();
    auto respond = [&](int status, const std::string& body, std::string_view extra = {}) {
        // The reply keeps the connection only when the whole reply was sent and the client asked
        // to keep it.
        return SendAll(fd, Head(status, body.size(), keepAlive, extra) + body) && keepAlive;
    };

    switch (mode) {
        case TMode::Closed:
            // A connection that was accepted before the switch to Closed gets no reply and is
            // simply closed.
            return false;
        case TMode::Hang:
            // The request is never answered; the handler reads and discards until the client gives
            // up.
            WaitForPeerClose(fd);
            return false;
        case TMode::BadStatus: {
            std::string page = Page(TMode::Connected);
            // The status code is not a number, and no Connection header is sent; the connection
            // ends after the body.
            SendAll(fd, "HTTP/1.1 2OO OK\r\nContent-Length: " + std::to_string(page.size()) +
                            "\r\n\r\n" + page);
            return false;
        }
        case TMode::Stall:
        case TMode::Cutoff:
        case TMode::CutBeforeWan:
        case TMode::CutInWanIp:
        case TMode::CutLastByte:
        case TMode::Reset: {
            // The head announces the whole page; the body ends early.
            std::string page = Page(TMode::Connected);
            // The head announces the full length while the body stops at CutAt, so the client is
            // left waiting for bytes that never come.
            if (!SendAll(fd, Head(200, page.size(), keepAlive) + page.substr(0, CutAt(mode, page))))
                return false;
            if (mode == TMode::Stall) WaitForPeerClose(fd);
            if (mode == TMode::Reset) {
                // This waits up to five seconds for the client to read what was sent, so the reset
                // does not throw away data it has not yet read; the listener's close then sends
                // the reset.
                WaitUntilPeerHasRead(fd, std::chrono::seconds(5));
                ResetOnClose(fd);
            }
            return false;
        }
        case TMode::CutInHead: {
            const std::string head = Head(200, 0, keepAlive);
            // Only the first half of a head is sent, so no blank line ever ends it.
            SendAll(fd, std::string_view(head).substr(0, head.size() / 2));
            return false;
        }
        case TMode::Empty:
            return respond(200, "");
        case TMode::NotFound:
            return respond(404, NotFoundPage(request.target));
        default:
            break;
    }

    // The fault modes above answer any method and path; these checks apply only to the remaining
    // modes.
    if (request.method != "GET") return respond(405, "", "Allow: GET\r\n");
    if (request.target != StatusPath) return respond(404, NotFoundPage(request.target));
    // The page moved: a client that follows the move asks for a name this router does not know.
    if (mode == TMode::Redirect)
        return respond(302, "moved\n", "Location: /_SystemInfo.htm?moved\r\n");
    if (mode == TMode::Login && !Authorized(request))
        return respond(401, UnauthorizedPage(), "WWW-Authenticate: Basic realm=\"Router\"\r\n");
    std::string page = Page(mode);
    if (mode != TMode::Slow) return respond(200, page);

    if (!SendAll(fd, Head(200, page.size(), keepAlive))) return false;
    // This is ceiling division. For example, a 4001-byte page gives pieces of 201 bytes, and the
    // last piece is 4001 - 19*201 = 182 bytes.
    const std::size_t piece = (page.size() + SlowPieces - 1) / SlowPieces;
    for (std::size_t at = 0; at < page.size(); at += piece) {
        // With the default of 2000 ms, the sender sleeps 100 ms before each piece.
        std::this_thread::sleep_for(config_.slowPage / SlowPieces);
        if (stopping_ || !SendAll(fd, std::string_view(page).substr(at, piece))) return false;
    }
    // The whole page went out, so the connection is kept only if the client asked for it.
    return keepAlive;
}
