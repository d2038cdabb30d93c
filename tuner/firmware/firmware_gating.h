// Fits the main window to the firmware that the settings store names: enables the setting groups
// that the firmware supports, disables the others, names the second option register and loads
// the names of the option bits. It works on the controls only and sends nothing to the modem.
#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/ui/check_list.h"

namespace tuner {

// The main window's controls that the gating sets. The first seven are the firmware-dependent
// ones. TabSheet2 is a page of a tab widget: disabling the page leaves the tab selectable and
// makes its content unusable.
struct GatedControls {
  QWidget* GroupBox1;
  QWidget* GroupBox3;
  QWidget* Button1;
  QWidget* SpeedButton2;
  QWidget* SpeedButton7;
  QWidget* TabSheet2;
  QWidget* LMDGroupBox2;
  QWidget* RxSlider2;
  QWidget* GroupBox4;
  QLabel* Label5;
  platform::ui::CheckList* CheckListBox1;
  platform::ui::CheckList* CheckListBox2;
};

// Reads `version` and applies its row; an empty or unknown version leaves the seven
// firmware-dependent controls disabled, without a message. Throws what the store read throws.
void ApplyFirmwareGating(const GatedControls& controls);

// For a store without `version`: disables the groups that need a known firmware. GroupBox3 and
// SpeedButton7 keep their own state; they lie on the disabled tab.
void ApplyStartupRule(const GatedControls& controls);

// The main window set-up's step: the start-up rule when no version is stored, else the gating.
void ApplyVersionAtSetup(const GatedControls& controls);

}  // namespace tuner
