#include "tuner/app/firmware_gating.h"

#include "platform/ui/message_boxes.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {
namespace {

void SetFirmwareDependent(const GatedControls& c, bool enabled) {
  for (QWidget* w :
       {c.line_adaptation_group, c.busy_signal_group, c.option_registers_group,
        c.option_write_button, c.option_append_button, c.option_read_button, c.registers_tab})
    w->setEnabled(enabled);
}

void Apply(const GatedControls& c, const GatingRule& rule) {
  if (rule.unsupported) {
    c.boxes.ShowMessage(kUnsupportedFirmwareMessage);
    SetFirmwareDependent(c, false);
    c.speed_group->setEnabled(false);
    return;
  }
  if (!rule.second_register_name.isEmpty())
    c.second_register_label->setText(rule.second_register_name);
  if (rule.second_bits != OptionList::kNone)
    c.second_bits->SetItems(OptionListTexts(rule.second_bits));
  if (rule.first_bits != OptionList::kNone)
    c.first_bits->SetItems(OptionListTexts(rule.first_bits));
  if (rule.enable) SetFirmwareDependent(c, true);
  if (rule.disable_slider) c.aggressiveness_slider->setEnabled(false);
}

}  // namespace

void ApplyFirmwareGating(const GatedControls& controls) {
  const QString version = ReadSetting(kVersion);
  SetFirmwareDependent(controls, false);
  if (const auto rule = GatingRuleFor(version)) Apply(controls, *rule);
}

void ApplyStartupRule(const GatedControls& controls) {
  for (QWidget* w :
       {controls.busy_signal_group, controls.option_write_button, controls.option_read_button,
        controls.registers_tab, controls.line_adaptation_group})
    w->setEnabled(false);
}

void ApplyVersionAtSetup(const GatedControls& controls) {
  if (ReadSetting(kVersion).isEmpty())
    ApplyStartupRule(controls);
  else
    ApplyFirmwareGating(controls);
}

}  // namespace tuner
