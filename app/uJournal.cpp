// uJournal: the journal's events and their lines, appended beside the log.
#include "app/uJournal.h"

#include <iostream>
#include <vector>

#include "app/JournalFormat.h"
#include "platform/controls/Forms.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TextFile.h"

namespace {
const char* ReasonOf(TWatchEnd reason) {
    switch (reason) {
        case TWatchEnd::Closed:
            return "closed";
        case TWatchEnd::AddressChanged:
            return "address-changed";
        case TWatchEnd::Cancelled:
            return "cancelled";
        case TWatchEnd::SessionEnded:
            break;
    }
    return "session-ended";
}
}  // namespace

TJournal::TJournal(const AnsiString& LogFileName)
    : logFileName_(LogFileName), process_(backend::CurrentProcessId()) {}

AnsiString TJournal::Path() const {
    return ExtractFilePath(logFileName_) + FileName;
}

void TJournal::Start(const AnsiString& Router) {
    if (router_ == Router) return;
    End(TWatchEnd::AddressChanged);
    router_ = Router;
    state_.reset();
    wanIp_.clear();
    // The wall clock gives the lines their times; the spans between polls are measured by the
    // uptime, which counts the machine's sleep and never jumps when the wall clock is set.
    lastPollUptime_.reset();
    nextBeat_ = Uptime() + BeatEvery;
    Add(NowInstant(), "start", std::nullopt, {});
    Flush();
}

void TJournal::Poll(Byte State, const AnsiString& WanIp) {
    if (!router_) return;
    const auto uptime = Uptime();
    const auto now = NowInstant();
    if (lastPollUptime_ && uptime - *lastPollUptime_ > GapAfter) {
        Add(now, "gap", State, WanIp, FormatIsoLocalTime(lastPollTime_));
        nextBeat_ = uptime + BeatEvery;
    }
    if (state_ != State || wanIp_ != WanIp) Add(now, "state", State, WanIp);
    if (uptime >= nextBeat_) {
        Add(now, "beat", State, WanIp);
        nextBeat_ = uptime + BeatEvery;
    }
    state_ = State;
    wanIp_ = WanIp;
    lastPollUptime_ = uptime;
    lastPollTime_ = now;
    // Also when nothing new came: lines kept from a failure get in as soon as the file takes
    // them.
    if (!unwritten_.empty()) Flush();
}

void TJournal::End(TWatchEnd Reason) {
    const bool programEnds = Reason == TWatchEnd::Closed || Reason == TWatchEnd::SessionEnded;
    if (router_) {
        Add(NowInstant(), "end", state_, wanIp_, ReasonOf(Reason));
        router_.reset();
    }
    Flush();
    if (!programEnds || unwritten_.empty()) return;
    std::cerr << Application.Title << ": " << unwritten_.size()
              << " line(s) of the journal could not be written to " << Path() << " and are lost\n";
    unwritten_.clear();
}

void TJournal::Add(std::chrono::system_clock::time_point At, const char* Event,
                   std::optional<Byte> State, const AnsiString& WanIp, const AnsiString& Detail) {
    unwritten_.push_back(JournalLine(
        {FormatIsoLocalTime(At), router_.value_or(""), process_, Event, State, WanIp, Detail}));
}

void TJournal::Flush() {
    if (unwritten_.empty()) return;
    try {
        TTextFile journal;
        AssignFile(journal, Path());
        // Created only when missing, never over an existing journal; the header goes into an
        // empty one under the lock, so that two programs starting at once write it once.
        AppendOrCreate(journal);
        WriteLnsUnderHeader(journal, JournalHeader, {unwritten_.begin(), unwritten_.end()});
        unwritten_.clear();
        failureReported_ = false;
        CloseFile(journal);
    } catch (const std::exception& e) {
        // Never a box: the journal is the user's record, not the router's state. One line per
        // run of failures; the lines are tried again at the next poll.
        if (failureReported_) return;
        failureReported_ = true;
        std::cerr << Application.Title << ": the journal " << Path()
                  << " cannot be written, its lines are kept and tried again: " << e.what() << '\n';
    }
}
