#include "installer/one_shot_timer.h"

namespace installer {

QtOneShotTimer::QtOneShotTimer(QObject* owner, const QString& name) : timer_(new QTimer(owner)) {
  timer_->setObjectName(name);
  timer_->setSingleShot(true);
  // Coarse timers of 20 s or more are rounded to whole seconds; the acceptance delay is to the
  // millisecond.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    if (on_timeout) on_timeout();
  });
}

QtOneShotTimer::~QtOneShotTimer() { delete timer_; }

void QtOneShotTimer::Start(int interval_ms) {
  if (timer_) timer_->start(interval_ms);
}

}  // namespace installer
