// uLinkNotices: the link's sides, held for three polls, and the texts that tell a change.
#include "app/uLinkNotices.h"

#include <algorithm>
#include <string>

#include "app/uJournal.h"

namespace {
using std::chrono::milliseconds;

const char* const UnknownMeaning = "unknown (no readable status page)";

AnsiString Unit(long long count, const char* unit) {
    return std::to_string(count) + " " + unit;
}
}  // namespace

AnsiString SpokenDuration(milliseconds length) {
    const long long s = std::max<long long>(0, length.count() / 1000);
    const auto two = [](long long big, const char* bigUnit, long long small,
                        const char* smallUnit) {
        return small ? Unit(big, bigUnit) + " " + Unit(small, smallUnit) : Unit(big, bigUnit);
    };
    if (s < 60) return Unit(s, "s");
    if (s < 3600) return two(s / 60, "min", s % 60, "s");
    if (s < 86400) return two(s / 3600, "h", s % 3600 / 60, "min");
    return two(s / 86400, "d", s % 86400 / 3600, "h");
}

void TLinkNotices::Start(const AnsiString& Router) {
    if (router_ == Router) return;
    router_ = Router;
    Forget();
}

void TLinkNotices::End() {
    router_.reset();
    Forget();
}

void TLinkNotices::Forget() {
    held_.reset();
    run_ = {};
    lastAt_.reset();
    disconnected_ = unknown_ = {};
}

std::optional<TLinkNotice> TLinkNotices::Poll(Byte State, milliseconds At) {
    if (!router_) return std::nullopt;
    // Nothing was watched between these polls: what the link did then is not known.
    if (lastAt_ && At - *lastAt_ > TJournal::GapAfter) Forget();
    const bool connected = State == 0;
    if (lastAt_) {
        // The span since the last poll is counted in that poll's state.
        if (lastState_ == 1) disconnected_ += At - *lastAt_;
        if (lastState_ == 2) unknown_ += At - *lastAt_;
    }
    if (!lastAt_ || connected != run_.Connected) {
        // Going down from connected (or from nothing held): the down time is counted afresh.
        // Going down again after a short return keeps counting: the line was down all along.
        if (!connected && (!held_ || held_->Connected)) disconnected_ = unknown_ = {};
        run_ = {connected, At, 0};
    }
    ++run_.Polls;
    lastAt_ = At;
    lastState_ = State;

    if (run_.Polls != HoldPolls || (held_ && held_->Connected == connected)) return std::nullopt;
    if (!held_) {
        held_ = run_;
        heldFromStart_ = true;
        return std::nullopt;
    }
    const TLinkNotice notice = connected ? Back() : Lost(State);
    held_ = run_;
    heldFromStart_ = false;
    return notice;
}

TLinkNotice TLinkNotices::Lost(Byte State) const {
    const AnsiString up =
        (heldFromStart_ ? "at least " : "") + SpokenDuration(run_.Since - held_->Since);
    return {"WAN connection lost", "Router " + *router_ + ": " +
                                       (State == 1 ? AnsiString("disconnected") : UnknownMeaning) +
                                       ", after " + up + " connected."};
}

TLinkNotice TLinkNotices::Back() const {
    const AnsiString down =
        (heldFromStart_ ? "at least " : "") + SpokenDuration(run_.Since - held_->Since);
    AnsiString how;
    if (unknown_ == milliseconds{}) {
        how = "disconnected";
    } else if (disconnected_ == milliseconds{}) {
        how = UnknownMeaning;
    } else if (disconnected_ >= unknown_) {
        how = "disconnected " + SpokenDuration(disconnected_) + ", unknown " +
              SpokenDuration(unknown_);
    } else {
        how = "unknown " + SpokenDuration(unknown_) + ", disconnected " +
              SpokenDuration(disconnected_);
    }
    return {"WAN connection back",
            "Router " + *router_ + ": connected again, after " + down + " down: " + how + "."};
}
