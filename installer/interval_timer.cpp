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

void ManualIntervalTimer::Start(int interval_ms) {
  running_ = true;
  interval_ = interval_ms;
  next_due_ = now_ + interval_ms;
}

void ManualIntervalTimer::Stop() { running_ = false; }

void ManualIntervalTimer::Advance(qint64 ms) {
  const qint64 target = now_ + ms;
  // A zero interval would never let time move on; a timeout may stop or restart the timer.
  while (running_ && interval_ > 0 && next_due_ <= target) {
    now_ = next_due_;
    next_due_ += interval_;
    if (on_timeout) on_timeout();
  }
  now_ = target;
}

}  // namespace installer
