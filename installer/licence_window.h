// The licence window. Its accept button stays disabled until 50 seconds after the wizard's
// step 1 was first pressed, so that the user has time to read; the delay runs on whether the
// window is open or not. Accepting opens step 2; declining or closing only hides the window.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "installer/one_shot_timer.h"
#include "platform/ui/message_boxes.h"

namespace installer {

class WizardWindow;

inline constexpr int kAcceptanceDelayMs = 50000;

class LicenceWindow : public QWidget {
  Q_OBJECT
 public:
  // `timer` runs the acceptance delay (real time when null).
  LicenceWindow(WizardWindow& wizard, platform::ui::MessageBoxes& boxes,
                std::unique_ptr<OneShotTimer> timer = nullptr);

  // Shows the window, or brings it to the front when it is shown already.
  void ShowWindow();

  // Starts the acceptance delay the first time; later calls neither restart nor extend it, so
  // the delay counts from the first call.
  void StartAcceptanceDelay();

 private:
  void OnAcceptClicked();
  void OnDeclineClicked();

  QPlainTextEdit* agreement_;
  QPushButton* accept_button_;
  QPushButton* decline_button_;
  std::unique_ptr<OneShotTimer> acceptance_delay_;
  bool acceptance_delay_started_ = false;

  WizardWindow& wizard_;
  platform::ui::MessageBoxes& boxes_;
  bool placed_ = false;
};

}  // namespace installer
