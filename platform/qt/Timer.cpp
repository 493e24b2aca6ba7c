// Timers over QTimer, whose ticks arrive in every event loop, nested ones included.
#include <QTimer>

#include "platform/ExtCtrls.h"
#include "platform/qt/Dispatch.h"

class TTimerPrivate {
  public:
    QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), d_(std::make_unique<TTimerPrivate>()) {
    d_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d_->timer, &QTimer::timeout, [this] { Dispatch([this] { Timer(); }); });
    UpdateTimer();
}

TTimer::~TTimer() = default;

void TTimer::UpdateTimer() {
    // Stopping drops a tick that is due; starting counts a whole interval from now.
    d_->timer.stop();
    if (enabled_ && interval_ > 0) d_->timer.start(static_cast<int>(interval_));
}
