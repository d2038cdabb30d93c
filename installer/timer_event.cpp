#include "installer/timer_event.h"

namespace installer {

TimerEvent::TimerEvent(std::unique_ptr<IntervalTimer> timer, QObject* parent)
    : QObject(parent), timer_(timer ? std::move(timer) : std::make_unique<QtIntervalTimer>(this)) {
  timer_->on_timeout = [this] { Fire(); };
}

void TimerEvent::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  fired_ = 0;
  if (enabled)
    timer_->Start(interval_ms_);
  else
    timer_->Stop();
}

void TimerEvent::Fire() {
  emit Timer();
  if (cycled_) return;
  // A repeat count of 0 or less fires once, like a count of 1.
  if (++fired_ < repeat_count_) return;
  SetEnabled(false);
  emit Finished();
}

}  // namespace installer
