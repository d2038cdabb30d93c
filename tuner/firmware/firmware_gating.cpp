/*
 * Turns the stored version string into the state of the main window's controls. The version picks
 * a row of the gating table, and the row decides which controls are enabled, which texts are shown
 * and which option lists are loaded. The firmware-dependent controls are disabled before the
 * lookup, so a row only has to switch them on.
 */
#include "tuner/firmware/firmware_gating.h"

#include "platform/ui/message_boxes.h"
#include "tuner/firmware/gating_table.h"
#include "tuner/settings/settings_store.h"

namespace tuner {
namespace {

void SetFirmwareDependent(const GatedControls& c, bool enabled) {
  for (QWidget* w : {c.LMDGroupBox2, c.GroupBox1, c.GroupBox3, c.SpeedButton2, c.SpeedButton7,
                     c.Button1, c.TabSheet2})
    w->setEnabled(enabled);
}

void Apply(const GatedControls& c, const GatingRule& rule) {
  if (rule.unsupported) {
    platform::ui::Boxes().ShowMessage(kUnsupportedFirmwareMessage);
    SetFirmwareDependent(c, false);
    c.GroupBox4->setEnabled(false);
    return;
  }
  // An empty text or kNone means that the row says nothing about the control, which then keeps its
  // content.
  if (!rule.label5.isEmpty()) c.Label5->setText(rule.label5);
  if (rule.list2 != OptionList::kNone) c.CheckListBox2->SetItems(OptionListTexts(rule.list2));
  if (rule.list1 != OptionList::kNone) c.CheckListBox1->SetItems(OptionListTexts(rule.list1));
  if (rule.enable) SetFirmwareDependent(c, true);
  if (rule.disable_slider) c.RxSlider2->setEnabled(false);
}

}  // namespace

void ApplyFirmwareGating(const GatedControls& controls) {
  const QString version = ReadSetting(kVersion);
  // Must precede the lookup: it undoes what the row of an earlier version enabled.
  SetFirmwareDependent(controls, false);
  if (const auto rule = GatingRuleFor(version)) Apply(controls, *rule);
}

void ApplyStartupRule(const GatedControls& controls) {
  for (QWidget* w : {controls.GroupBox1, controls.SpeedButton2, controls.Button1,
                     controls.TabSheet2, controls.LMDGroupBox2})
    w->setEnabled(false);
}

void ApplyVersionAtSetup(const GatedControls& controls) {
  if (ReadSetting(kVersion).isEmpty())
    ApplyStartupRule(controls);
  else
    ApplyFirmwareGating(controls);
}

}  // namespace tuner
