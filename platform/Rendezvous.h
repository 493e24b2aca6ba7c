// One program per user, log and router address. Every running program listens on a socket of
// its own in $XDG_RUNTIME_DIR/zelmar-status/, a folder only the user can enter. A program that
// starts asks the running programs that keep the same log whether one of them watches its
// router (any router, when it was given no address); the one that does shows its status window,
// and the new start ends. Asking and starting to listen happen under a lock, so two starts at
// the same moment cannot both find nobody.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/System.h"

class TRendezvous {
  public:
    // Answers a start for `address` (empty when it was given none): true when this program
    // takes the start over (it watches that router, or any for an empty address, and shows its
    // status window), so that the new start ends.
    using TAnswer = std::function<bool(const AnsiString& address)>;

    // Asks the running programs that keep `logFile`; when none takes this start over, listens
    // for the starts to come. Needs the toolkit (Application.Initialize). Without a runtime
    // folder there is no rendezvous, which it says on standard error.
    TRendezvous(const AnsiString& logFile, const AnsiString& address);
    ~TRendezvous();
    TRendezvous(const TRendezvous&) = delete;
    TRendezvous& operator=(const TRendezvous&) = delete;

    // True when a running program took this start over: this program has nothing more to do.
    bool HandedOver() const;

    // From now on answers the starts that ask; those that asked before are answered now.
    void Serve(TAnswer answer);

  private:
    class TListener;
    std::unique_ptr<TListener> listener_;
    bool handedOver_ = false;
};
