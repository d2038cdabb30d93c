/*
 * Enables, disables and fills the main window's controls by the stored firmware version.
 * ApplyFirmwareGating first disables the firmware-dependent controls, then lets the version's rule
 * switch them on again and set names and bits. The setters write each value to the widget, if it
 * is built, and to the record, if one is kept. For a page built later, GatedWithin narrows the
 * controls to that page and ApplyGatingRecord replays the record onto them.
 */
#include "tuner/app/firmware_gating.h"

#include <algorithm>
#include <span>

#include "platform/ui/message_boxes.h"
#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {
namespace {

// The switched controls, in the order of GatingRecord::enabled.
constexpr std::array<QWidget * GatedControls::*, 9> kSwitched = {
    &GatedControls::busy_signal_group,
    &GatedControls::option_registers_group,
    &GatedControls::option_read_button,
    &GatedControls::option_write_button,
    &GatedControls::option_append_button,
    &GatedControls::registers_tab,
    &GatedControls::line_adaptation_group,
    &GatedControls::aggressiveness_slider,
    &GatedControls::speed_group};
// The first of them depend on the firmware as a whole.
constexpr std::size_t kFirmwareDependent = 7;

// `control` must be listed in kSwitched: its position there is its slot in the record, so
// option_read_button, third in the list, goes to enabled[2]. A null widget still gets its slot
// filled.
void SetEnabled(const GatedControls& c, QWidget* GatedControls::*control, bool enabled) {
  if (QWidget* widget = c.*control) widget->setEnabled(enabled);
  if (c.record) {
    const auto at = std::find(kSwitched.begin(), kSwitched.end(), control) - kSwitched.begin();
    c.record->enabled[static_cast<size_t>(at)] = enabled;
  }
}

void SetSecondRegisterName(const GatedControls& c, const QString& name) {
  if (c.second_register_label) c.second_register_label->setText(name);
  if (c.record) c.record->second_register_name = name;
}

void SetBits(const GatedControls& c, platform::ui::CheckList* GatedControls::*list,
             std::optional<QStringList> GatingRecord::*kept, const QStringList& texts) {
  if (platform::ui::CheckList* widget = c.*list) widget->SetItems(texts);
  if (c.record) c.record->*kept = texts;
}

void SetFirmwareDependent(const GatedControls& c, bool enabled) {
  // The first seven of kSwitched, up to line_adaptation_group; the slider and the speed group are
  // left as they are.
  for (QWidget* GatedControls::*control : std::span(kSwitched).first<kFirmwareDependent>())
    SetEnabled(c, control, enabled);
}

void Apply(const GatedControls& c, const GatingRule& rule) {
  if (rule.unsupported) {
    c.boxes.ShowMessage(kUnsupportedFirmwareMessage);
    SetFirmwareDependent(c, false);
    SetEnabled(c, &GatedControls::speed_group, false);
    // Returns before the texts are touched: names and bits given earlier stay.
    return;
  }
  // Each part of a rule is optional: an empty name, kNone or a false flag leaves what is there.
  if (!rule.second_register_name.isEmpty()) SetSecondRegisterName(c, rule.second_register_name);
  if (rule.second_bits != OptionList::kNone)
    SetBits(c, &GatedControls::second_bits, &GatingRecord::second_bits,
            OptionListTexts(rule.second_bits));
  if (rule.first_bits != OptionList::kNone)
    SetBits(c, &GatedControls::first_bits, &GatingRecord::first_bits,
            OptionListTexts(rule.first_bits));
  if (rule.enable) SetFirmwareDependent(c, true);
  if (rule.disable_slider) SetEnabled(c, &GatedControls::aggressiveness_slider, false);
}

}  // namespace

GatedControls GatedWithin(const GatedControls& controls, const QWidget* page) {
  auto within = [page](auto* control) -> decltype(control) {
    // isAncestorOf is false for the widget itself, so the page needs a comparison of its own:
    // registers_tab is kept when it is the page.
    return control && (control == page || page->isAncestorOf(control)) ? control : nullptr;
  };
  GatedControls kept = controls;
  for (QWidget* GatedControls::*control : kSwitched) kept.*control = within(kept.*control);
  kept.second_register_label = within(kept.second_register_label);
  kept.first_bits = within(kept.first_bits);
  kept.second_bits = within(kept.second_bits);
  return kept;
}

void ApplyGatingRecord(const GatingRecord& record, const GatedControls& controls) {
  // Writes to the widgets directly, since the values come from the record and need not be stored
  // again.
  for (size_t i = 0; i < kSwitched.size(); ++i)
    if (QWidget* widget = controls.*kSwitched[i]; widget && record.enabled[i])
      widget->setEnabled(*record.enabled[i]);
  if (controls.second_register_label && record.second_register_name)
    controls.second_register_label->setText(*record.second_register_name);
  if (controls.first_bits && record.first_bits) controls.first_bits->SetItems(*record.first_bits);
  if (controls.second_bits && record.second_bits)
    controls.second_bits->SetItems(*record.second_bits);
}

void ApplyFirmwareGating(const GatedControls& controls) {
  const QString version = ReadSetting(kVersion);
  // After the read, so that a throwing store leaves the controls untouched; before the rule, which
  // may enable them again.
  SetFirmwareDependent(controls, false);
  if (const auto rule = GatingRuleFor(version)) Apply(controls, *rule);
}

void ApplyStartupRule(const GatedControls& controls) {
  for (QWidget* GatedControls::*control :
       {&GatedControls::busy_signal_group, &GatedControls::option_write_button,
        &GatedControls::option_read_button, &GatedControls::registers_tab,
        &GatedControls::line_adaptation_group})
    SetEnabled(controls, control, false);
}

void ApplyVersionAtSetup(const GatedControls& controls) {
  if (ReadSetting(kVersion).isEmpty())
    ApplyStartupRule(controls);
  else
    ApplyFirmwareGating(controls);
}

}  // namespace tuner
