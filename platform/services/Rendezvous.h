// One program per user, log and router. A program watches a router only while it holds that
// router's lock for its log, taken when it starts with the router's address and when the user
// confirms an address: a lock cannot be silent, as an answer can. Running programs also listen
// where the user's later starts find them (on Linux a socket in $XDG_RUNTIME_DIR/zelmar-status/,
// a folder only the user can enter; on Windows a hidden window). A start for a router that is
// taken asks the program that holds it to show its status window, and ends; a start without an
// address asks the running programs of its log. No step of a start waits without a deadline,
// and the signals that end the program end a start that waits at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/System.h"

class TRendezvous {
  public:
    // Answers a start for `address` (empty when it was given none): true when this program
    // takes the start over (it watches that router, or any for an empty address, and shows its
    // status window), so that the new start ends.
    using TAnswer = std::function<bool(const AnsiString& address)>;

    // Takes the lock of the router at `address` for `logFile`; when another program holds it,
    // asks that program to show its window. Without an address, asks the running programs that
    // keep `logFile`. Needs the toolkit (Application.Initialize). While it lives, it is what
    // ClaimRouter asks. Whatever leaves the program without a rendezvous is said once on
    // standard error (in a message box on Windows when there is no console).
    TRendezvous(const AnsiString& logFile, const AnsiString& address);
    ~TRendezvous();
    TRendezvous(const TRendezvous&) = delete;
    TRendezvous& operator=(const TRendezvous&) = delete;

    // The status this start ends with once it found its router watched by another program (the
    // address it was given, or one confirmed while it watched none yet, as in its start-up
    // dialog), or, given no address, a running program took it over: 0 when that program showed
    // its window or took the start over, 1 when it did not answer by the deadline (said on
    // standard error). Empty while this program goes on.
    std::optional<int> Ended() const;

    // From now on answers the starts that ask; those that asked before are answered now.
    void Serve(TAnswer answer);

  private:
    class TState;
    std::unique_ptr<TState> state_;
};

// For when the user confirms `address` in an address dialog: true when this program watches
// that router from now on (its lock is this program's, and the lock of the router it watched
// before is let go). False when another program of this user and log watches it: that program
// was asked to show its status window, and this program keeps its router. Without a
// rendezvous (a test that installs none) every router is this program's.
bool ClaimRouter(const AnsiString& address);
