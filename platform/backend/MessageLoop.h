// The message loop as the platform uses it: timers (TTimer ticks on them), sockets watched from
// the loop, and a modal wait that keeps the loop running (input, painting, timers, tray
// callbacks, menu commands, dialogs) until what it waits for has come, the way the loop runs
// under a modal dialog. The HTTP backend waits for the router this way. Everything here runs on
// the GUI thread; it runs once the application object does (Application.Initialize).
#pragma once

#include <functional>
#include <memory>

class TSocketWatchPrivate;
class TLoopTimerPrivate;
class TModalWaitPrivate;

// Calls OnReady with the events the socket is ready for (Readable, Writable), from the message
// loop or any loop nested in it, as long as the socket stays ready for one it watches. OnReady
// may change the events or destroy the watch.
class TSocketWatch {
  public:
    static constexpr int Readable = 1;
    static constexpr int Writable = 2;

    TSocketWatch(int socket, int events, std::function<void(int ready)> OnReady);
    ~TSocketWatch();
    TSocketWatch(const TSocketWatch&) = delete;
    TSocketWatch& operator=(const TSocketWatch&) = delete;

    void SetEvents(int events);

  private:
    std::unique_ptr<TSocketWatchPrivate> d_;
};

// A timer of the message loop: calls its function once, the given time after Start. Stop, or
// another Start, drops the call that was due.
class TToolkitTimer {
  public:
    virtual ~TToolkitTimer() = default;
    virtual void Start(long milliseconds) = 0;
    virtual void Stop() = 0;
};

// The backend's timer, calling OnTimeout.
class TLoopTimer final : public TToolkitTimer {
  public:
    explicit TLoopTimer(std::function<void()> OnTimeout);
    ~TLoopTimer() override;
    TLoopTimer(const TLoopTimer&) = delete;
    TLoopTimer& operator=(const TLoopTimer&) = delete;

    void Start(long milliseconds) override;
    void Stop() override;

  private:
    std::unique_ptr<TLoopTimerPrivate> d_;
};

// Waits in the message loop until Finish is called: by anything the loop runs (a socket watch,
// a timer), also from a loop nested in this one, or already before Run. While it waits, the
// program answers as usual; what it started (a dialog, a menu) returns first.
class TModalWait {
  public:
    TModalWait();
    ~TModalWait();
    TModalWait(const TModalWait&) = delete;
    TModalWait& operator=(const TModalWait&) = delete;

    // True once Finish was called; false when the program's end began first (at once when it
    // had begun already): the caller then abandons what it waited for.
    bool Run();
    void Finish();

  private:
    std::unique_ptr<TModalWaitPrivate> d_;
};
