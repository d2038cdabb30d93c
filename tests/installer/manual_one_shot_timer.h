// Time that passes only when a test says so: the licence window's acceptance delay is 50 seconds
// long.
#pragma once

#include "installer/one_shot_timer.h"

namespace installer_test {

class ManualOneShotTimer : public installer::OneShotTimer {
 public:
  void Start(int interval_ms) override {
    running_ = true;
    due_ = now_ + interval_ms;
  }

  // Moves the clock on by `ms`, running on_timeout when the interval ends on the way.
  void Advance(qint64 ms) {
    now_ += ms;
    if (running_ && due_ <= now_) {
      running_ = false;
      if (on_timeout) on_timeout();
    }
  }

  qint64 Now() const { return now_; }

 private:
  bool running_ = false;
  qint64 now_ = 0;
  qint64 due_ = 0;
};

}  // namespace installer_test
