// A single-shot timer behind an interface, so that tests can move time by hand instead of waiting
// for it: the licence window's acceptance delay is 50 seconds long.
#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>

namespace installer {

class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  // Runs `on_timeout` once, `interval_ms` from now.
  virtual void Start(int interval_ms) = 0;

  std::function<void()> on_timeout;
};

// Real time, through a precise single-shot QTimer of the window thread. The QTimer is a child of
// `owner` named `name`, so that it can be found in owner's object tree (tests check its type and
// interval there); it goes with whichever of the two ends first.
class QtOneShotTimer : public OneShotTimer {
 public:
  QtOneShotTimer(QObject* owner, const QString& name);
  ~QtOneShotTimer() override;
  QtOneShotTimer(const QtOneShotTimer&) = delete;
  QtOneShotTimer& operator=(const QtOneShotTimer&) = delete;

  void Start(int interval_ms) override;

 private:
  QPointer<QTimer> timer_;
};

}  // namespace installer
