// The "Регистры +" tab: the option registers S216 and S218 (S17 on one firmware) as two lists of
// eight check boxes, bit 0 first.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/check_list.h"
#include "tuner/core/groups/option_registers_rules.h"
#include "tuner/registers/register_group.h"

namespace tuner {

class OptionRegistersGroup : public RegisterGroup {
  Q_OBJECT
 public:
  // Builds the group and the controls that lie on the tab beside it.
  OptionRegistersGroup(QWidget* tab, platform::ui::MessageBoxes& boxes);

  // The controls the firmware gating sets.
  QLabel* SecondRegisterLabel() const { return second_register_label_; }
  platform::ui::CheckList* FirstBits() const { return first_bits_; }
  platform::ui::CheckList* SecondBits() const { return second_bits_; }

 private:
  void OnReadClicked() override;
  void OnWriteClicked() override;
  void OnAppendClicked() override;
  bool ShowAnswer(const QByteArray& buffer) override;

  platform::ui::CheckList* first_bits_;
  QLabel* first_register_label_;
  QLabel* second_register_label_;
  platform::ui::CheckList* second_bits_;
  QLabel* information_caption_;
  QLabel* information_label_;

  // The rules for the second register that second_register_label_ names ("S218", or "S17"
  // after the gating).
  OptionRegistersRules Rules() const;
  OptionRegisterValues Shown() const;
};

}  // namespace tuner
