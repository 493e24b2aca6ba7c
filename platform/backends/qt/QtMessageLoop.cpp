// Socket watches, loop timers and the modal wait over QSocketNotifier, QTimer and QEventLoop.
#include "platform/backend/MessageLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cassert>

#include "platform/backend/Host.h"

class TSocketWatchPrivate {
  public:
    TSocketWatchPrivate(int socket, std::function<void(int)> onReady)
        : socket_(socket), onReady_(std::move(onReady)) {}

    // A notifier per direction, made when first asked for: most waits only ever read.
    void Watch(std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, int event,
               bool on) {
        if (!notifier) {
            // Switching off a direction that was never made creates no notifier.
            if (!on) return;
            notifier = std::make_unique<QSocketNotifier>(socket_, type);
            // Each notifier reports the one direction it was made for, Readable or Writable.
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, event] {
                // The call may destroy the watch, and with it this function object.
                const std::function<void(int)> onReady = onReady_;
                onReady(event);
            });
        }
        // An existing notifier is switched on or off rather than destroyed, so later SetEvents
        // calls reuse it.
        notifier->setEnabled(on);
    }

    // events is a bit mask; each direction is set on its own, so Readable|Writable enables both
    // notifiers and 0 disables both.
    void SetEvents(int events) {
        Watch(read_, QSocketNotifier::Read, TSocketWatch::Readable,
              (events & TSocketWatch::Readable) != 0);
        Watch(write_, QSocketNotifier::Write, TSocketWatch::Writable,
              (events & TSocketWatch::Writable) != 0);
    }

  private:
    int socket_;
    std::function<void(int)> onReady_;
    // These die with the private object, and their connections go with them, so no callback
    // outlives the watch.
    std::unique_ptr<QSocketNotifier> read_;
    std::unique_ptr<QSocketNotifier> write_;
};

TSocketWatch::TSocketWatch(int socket, int events, std::function<void(int ready)> OnReady)
    : d_(std::make_unique<TSocketWatchPrivate>(socket, std::move(OnReady))) {
    SetEvents(events);
}

TSocketWatch::~TSocketWatch() = default;

void TSocketWatch::SetEvents(int events) {
    d_->SetEvents(events);
}

class TLoopTimerPrivate {
  public:
    QTimer timer;
};

TLoopTimer::TLoopTimer(std::function<void()> OnTimeout)
    : d_(std::make_unique<TLoopTimerPrivate>()) {
    // Single-shot: each timeout needs its own Start, and a Start while it runs restarts the count.
    d_->timer.setSingleShot(true);
    // PreciseTimer asks Qt to keep millisecond accuracy rather than coarsening the interval.
    d_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d_->timer, &QTimer::timeout, std::move(OnTimeout));
}

TLoopTimer::~TLoopTimer() = default;

void TLoopTimer::Start(long milliseconds) {
    d_->timer.start(static_cast<int>(milliseconds));
}

void TLoopTimer::Stop() {
    d_->timer.stop();
}

class TModalWaitPrivate {
  public:
    // Records a Finish that came before Run, so that Run then returns true at once.
    bool finished = false;
    QEventLoop* loop = nullptr;
};

TModalWait::TModalWait() : d_(std::make_unique<TModalWaitPrivate>()) {}

TModalWait::~TModalWait() = default;

bool TModalWait::Run() {
    assert(QCoreApplication::instance() && "a modal wait needs the application object");
    if (d_->finished) return true;
    // After the program's end, Run returns false without entering a loop.
    if (Host().Terminated()) return false;
    // The program's end (Host().Terminate) leaves every loop, this one included, with
    // Finish still to come.
    QEventLoop loop;
    d_->loop = &loop;
    loop.exec();
    // Cleared so that a later Finish does not quit a loop that is already gone.
    d_->loop = nullptr;
    // False when the loop was left by the program's end rather than by Finish.
    return d_->finished;
}

void TModalWait::Finish() {
    d_->finished = true;
    // Outside Run there is no loop, and Finish only sets the flag.
    if (d_->loop) d_->loop->quit();
}
