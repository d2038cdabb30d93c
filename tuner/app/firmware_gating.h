// Fits the main window to the firmware that the settings store names: enables the setting groups
// that the firmware supports, disables the others, names the second option register and loads
// the names of the option bits. It works on the controls only and sends nothing to the modem.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "platform/ui/check_list.h"
#include "platform/ui/message_boxes.h"

namespace tuner {

struct GatingRecord;

// The main window's controls that the gating sets. The first seven are the firmware-dependent
// ones. registers_tab is a page of a tab widget: disabling the page leaves the tab selectable and
// makes its content unusable. A control of a page not built yet is null: what the gating gives
// it goes into `record` only, for the page to take when it is built.
struct GatedControls {
  QWidget* busy_signal_group;
  QWidget* option_registers_group;
  QWidget* option_read_button;
  QWidget* option_write_button;
  QWidget* option_append_button;
  QWidget* registers_tab;
  QWidget* line_adaptation_group;
  QWidget* aggressiveness_slider;
  QWidget* speed_group;
  QLabel* second_register_label;
  platform::ui::CheckList* first_bits;
  platform::ui::CheckList* second_bits;
  // Where an unsupported firmware is told.
  platform::ui::MessageBoxes& boxes;
  // Where everything the gating sets is kept as well; none kept when null.
  GatingRecord* record = nullptr;
};

// What the gating gave each control last: the texts of the controls and whether each of the
// switched ones (in the order of GatedControls, busy_signal_group to speed_group) is enabled.
// Unset where the gating has not touched it, so a control keeps its state as created.
struct GatingRecord {
  std::array<std::optional<bool>, 9> enabled;
  std::optional<QString> second_register_name;
  std::optional<QStringList> first_bits;
  std::optional<QStringList> second_bits;
};

// `controls` less those outside `page` (a page itself is within): the ones a page just built has.
GatedControls GatedWithin(const GatedControls& controls, const QWidget* page);

// Gives the controls that are there what the gating gave them last: a page built after the
// gating ran ends as it would be had it been there all along.
void ApplyGatingRecord(const GatingRecord& record, const GatedControls& controls);

// Reads `version` and applies its row; an empty or unknown version leaves the seven
// firmware-dependent controls disabled, without a message. Throws what the store read throws.
void ApplyFirmwareGating(const GatedControls& controls);

// For a store without `version`: disables the groups that need a known firmware.
// option_registers_group and option_append_button keep their own state; they lie on the disabled
// tab.
void ApplyStartupRule(const GatedControls& controls);

// The main window set-up's step: the start-up rule when no version is stored, else the gating.
void ApplyVersionAtSetup(const GatedControls& controls);

}  // namespace tuner
