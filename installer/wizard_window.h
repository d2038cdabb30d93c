// The wizard window: four numbered steps, each with a marker that turns green when done.
// Step 1 shows the licence, step 2 the firmware choice, step 3 starts the flashing utility in
// the firmware folder, step 4 the tuner's setup program: Windows programs, started under Wine,
// and the wizard says so where Wine is missing. Enabled flags and marker colours are the whole
// state of the wizard; nothing is stored between runs.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "installer/step_marker.h"
#include "platform/ui/desktop.h"

namespace installer {

class LicenceWindow;
class FirmwareChoiceWindow;

inline const QString kApplicationTitle = QStringLiteral("Установка микропрограммы");

class WizardWindow : public QWidget {
  Q_OBJECT
 public:
  // `desktop`: the boxes and the opener of the flashing utility and the tuner's set-up, both
  // started from the distribution `folder`.
  WizardWindow(const platform::ui::Desktop& desktop, const QString& folder,
               QWidget* parent = nullptr);

  // The two other windows, created after this one.
  void Attach(LicenceWindow* licence, FirmwareChoiceWindow* firmware_choice);

  // Licence accepted: step 1 done, step 2 open.
  void LicenceAccepted();
  // A preparation succeeded: step 2 done, step 3 open. Nothing closes a step again.
  void FirmwarePrepared();

 private:
  void OnLicenceClicked();
  void OnFirmwareChoiceClicked();
  void OnFlashingClicked();
  void OnTunerSetupClicked();

  QLabel* title_label_;
  QLabel* instructions_label_;
  StepMarker* licence_marker_;
  QPushButton* licence_button_;
  StepMarker* firmware_choice_marker_;
  QPushButton* firmware_choice_button_;
  StepMarker* flashing_marker_;
  QPushButton* flashing_button_;
  StepMarker* tuner_setup_marker_;
  QPushButton* tuner_setup_button_;

  const platform::ui::Desktop desktop_;
  const QString folder_;
  LicenceWindow* licence_ = nullptr;
  FirmwareChoiceWindow* firmware_choice_ = nullptr;
  bool wine_port_hint_given_ = false;
};

}  // namespace installer
