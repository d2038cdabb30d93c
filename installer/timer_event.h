// One timed event of a timer list, as the licence window's acceptance delay uses it: once
// enabled it fires after Interval; a repeating (cycled) event goes on firing every Interval, a
// single one fires RepeatCount times and then finishes. Enabling an enabled event changes
// nothing, so the interval is not restarted.
#pragma once

#include <QObject>
#include <memory>

#include "installer/interval_timer.h"

namespace installer {

class TimerEvent : public QObject {
  Q_OBJECT
 public:
  // `timer` drives the event (a QtIntervalTimer when null).
  explicit TimerEvent(std::unique_ptr<IntervalTimer> timer = nullptr, QObject* parent = nullptr);

  void SetInterval(int ms) { interval_ms_ = ms; }
  int Interval() const { return interval_ms_; }
  void SetCycled(bool cycled) { cycled_ = cycled; }
  bool Cycled() const { return cycled_; }
  void SetRepeatCount(int count) { repeat_count_ = count; }
  int RepeatCount() const { return repeat_count_; }
  void SetTag(int tag) { tag_ = tag; }
  int Tag() const { return tag_; }

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

 signals:
  // Each time the interval has run out.
  void Timer();
  // After the last firing of an event that does not repeat (the timer list's finish).
  void Finished();

 private:
  void Fire();

  std::unique_ptr<IntervalTimer> timer_;
  int interval_ms_ = 1000;
  bool cycled_ = true;
  int repeat_count_ = 0;
  int tag_ = 0;
  bool enabled_ = false;
  int fired_ = 0;
};

}  // namespace installer
