// uLinkNotices: what to tell the user when the WAN link changes between connected and not
// connected (disconnected or unknown): "WAN connection lost" with how long it had been up, "WAN
// connection back" with how long it was down and in which states. A side is told once it has held
// for three polls in a row, so a flapping line stays quiet. The first side a watch sees is told to
// nobody, nor is the first after a span between polls long enough that nothing was watched (the
// machine asleep): the link starts afresh there.
#pragma once

#include <chrono>
#include <optional>

#include "platform/core/System.h"

struct TLinkNotice {
    AnsiString Title;
    AnsiString Text;
};

class TLinkNotices {
  public:
    static constexpr int HoldPolls = 3;

    // Watching `Router` begins; the router already watched goes on being watched.
    void Start(const AnsiString& Router);
    // The watch ends: nothing is told until the next begins.
    void End();
    // A poll's result, `State` 0 connected, 1 disconnected, 2 unknown, that came at `At` on the
    // uptime's clock; the notice it brings, if any.
    std::optional<TLinkNotice> Poll(Byte State, std::chrono::milliseconds At);

  private:
    // A run of polls on one side of the link, from its first poll on.
    struct TRun {
        bool Connected = false;
        std::chrono::milliseconds Since{};
        int Polls = 0;
    };

    void Forget();
    TLinkNotice Lost(Byte State) const;
    TLinkNotice Back() const;

    std::optional<AnsiString> router_;
    // The side that has held, told or not; and whether it began with the watch, so that its
    // real start is earlier than the watch knows.
    std::optional<TRun> held_;
    bool heldFromStart_ = false;
    // The polls since the last change of side, not held long enough yet (or the held side's own).
    TRun run_;
    // The last poll, and the time spent disconnected and unknown since the side last went from
    // connected to not connected.
    std::optional<std::chrono::milliseconds> lastAt_;
    Byte lastState_ = 0;
    std::chrono::milliseconds disconnected_{}, unknown_{};
};

// "45 s", "3 min 12 s", "2 h 5 min", "3 d 4 h": the two largest units, cut, not rounded.
AnsiString SpokenDuration(std::chrono::milliseconds length);
