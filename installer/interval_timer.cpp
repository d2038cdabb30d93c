#include "installer/interval_timer.h"

namespace installer {

QtIntervalTimer::QtIntervalTimer(QObject* owner) : timer_(new QTimer(owner)) {
  // Coarse timers of 20 s or more are rounded to whole seconds; the acceptance delay is to the
  // millisecond.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    if (on_timeout) on_timeout();
  });
}

QtIntervalTimer::~QtIntervalTimer() { delete timer_; }

void QtIntervalTimer::Start(int interval_ms) {
  if (timer_) timer_->start(interval_ms);
}
void QtIntervalTimer::Stop() {
  if (timer_) timer_->stop();
}
bool QtIntervalTimer::IsRunning() const { return timer_ && timer_->isActive(); }

}  // namespace installer
