// Time that passes only when a test says so: the licence window's acceptance delay is 50 seconds
// long.
#pragma once

#include "installer/interval_timer.h"

namespace installer_test {

class ManualIntervalTimer : public installer::IntervalTimer {
 public:
  void Start(int interval_ms) override {
    running_ = true;
    interval_ = interval_ms;
    next_due_ = now_ + interval_ms;
  }

  void Stop() override { running_ = false; }

  // Moves the clock on by `ms`, running on_timeout for every interval that ends on the way.
  void Advance(qint64 ms) {
    const qint64 target = now_ + ms;
    // A zero interval would never let time move on; a timeout may stop or restart the timer.
    while (running_ && interval_ > 0 && next_due_ <= target) {
      now_ = next_due_;
      next_due_ += interval_;
      if (on_timeout) on_timeout();
    }
    now_ = target;
  }

  bool IsRunning() const override { return running_; }
  qint64 Now() const { return now_; }

 private:
  bool running_ = false;
  qint64 now_ = 0;
  qint64 interval_ = 0;
  qint64 next_due_ = 0;
};

}  // namespace installer_test
