// A repeating timer behind an interface, so that tests can move time by hand instead of waiting
// for it: the licence window's acceptance delay is 50 seconds long.
#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>

namespace installer {

class IntervalTimer {
 public:
  virtual ~IntervalTimer() = default;
  // Runs `on_timeout` every `interval_ms` from now until Stop(); a running timer starts over.
  virtual void Start(int interval_ms) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;

  std::function<void()> on_timeout;
};

// Real time, through a precise QTimer of the window thread. The QTimer is a child of `owner`
// where one is given, so that it can be found in owner's object tree (tests check its type and
// interval there); it goes with whichever of the two ends first.
class QtIntervalTimer : public IntervalTimer {
 public:
  explicit QtIntervalTimer(QObject* owner = nullptr);
  ~QtIntervalTimer() override;
  QtIntervalTimer(const QtIntervalTimer&) = delete;
  QtIntervalTimer& operator=(const QtIntervalTimer&) = delete;

  void Start(int interval_ms) override;
  void Stop() override;
  bool IsRunning() const override;

 private:
  QPointer<QTimer> timer_;
};

}  // namespace installer
