// The licence window. Its accept button stays disabled until 50 seconds after the wizard's
// step 1 was first pressed, so that the user has time to read; the delay runs on whether the
// window is open or not. Accepting opens step 2; declining or closing only hides the window.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "installer/interval_timer.h"
#include "installer/timer_event.h"

namespace installer {

class TForm1;

inline constexpr int kAcceptanceDelayMs = 50000;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  // `timer` drives the acceptance delay (real time when null).
  explicit TForm2(TForm1& wizard, std::unique_ptr<IntervalTimer> timer = nullptr);

  // Shows the window, or brings it to the front when it is shown already.
  void ShowWindow();

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  TimerEvent* RxTimerEvent1;

  void BitBtn1Click();
  void BitBtn2Click();
  void RxTimerList1Finish();

 private:
  TForm1& wizard_;
  bool placed_ = false;
};

}  // namespace installer
