// Connection speed limits: the +MS modulation settings and the symbol rate in S210.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "tuner/core/groups/speed_rules.h"
#include "tuner/registers/register_group.h"

namespace tuner {

class SpeedGroup : public RegisterGroup {
  Q_OBJECT
 public:
  SpeedGroup(QWidget* tab, platform::ui::MessageBoxes& boxes);

  // Replaces the four rate lists by the protocol's rates, nothing selected; any other text leaves
  // them as they are.
  void FillRateLists(const QString& protocol);

 private:
  void OnReadClicked() override;
  void OnWriteClicked() override;
  void OnAppendClicked() override;
  // Sets the lists in the order of the answer's use and stops at the first value that does not
  // convert; what it set by then stays shown.
  bool ShowAnswer(const QByteArray& buffer) override;
  // The user picked a protocol; selections made by the program do not come here.
  void OnProtocolPicked();

  QLabel* protocol_caption_;
  QComboBox* protocol_list_;
  QLabel* automatic_mode_caption_;
  QComboBox* automatic_mode_list_;
  QLabel* min_receive_caption_;
  QComboBox* min_receive_list_;
  QLabel* max_receive_caption_;
  QComboBox* max_receive_list_;
  QLabel* min_transmit_caption_;
  QComboBox* min_transmit_list_;
  QLabel* max_transmit_caption_;
  QComboBox* max_transmit_list_;
  QLabel* symbol_rate_caption_;
  QComboBox* symbol_rate_list_;

  // What the seven lists hold and show, and showing such values.
  SpeedValues Shown() const;
  void Show(const SpeedValues& values);

  SpeedRules rules_;
};

}  // namespace tuner
