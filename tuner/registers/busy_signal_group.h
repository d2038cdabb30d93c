// Busy-signal cadence: registers S203 to S207, one edit box each, kept as plain text.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "tuner/core/groups/busy_signal_rules.h"
#include "tuner/registers/register_group.h"

namespace tuner {

class BusySignalGroup : public RegisterGroup {
  Q_OBJECT
 public:
  BusySignalGroup(QWidget* tab, platform::ui::MessageBoxes& boxes);

  // The boxes of S203 to S206, which the cadence editor reads and fills, and its button.
  QLineEdit* MinToneEdit() const { return min_tone_edit_; }
  QLineEdit* MaxToneEdit() const { return max_tone_edit_; }
  QLineEdit* MinPauseEdit() const { return min_pause_edit_; }
  QLineEdit* MaxPauseEdit() const { return max_pause_edit_; }
  QToolButton* CadenceEditorButton() const { return cadence_editor_button_; }

 private:
  void OnReadClicked() override;
  void OnWriteClicked() override;
  void OnAppendClicked() override;
  bool ShowAnswer(const QByteArray& buffer) override;

  // The boxes of S203 to S207 in the rules' order.
  std::array<QLineEdit*, 5> Edits() const;
  BusySignalValues Shown() const;

  QLabel* min_tone_caption_;
  QLabel* max_tone_caption_;
  QLabel* min_pause_caption_;
  QLabel* max_pause_caption_;
  QLabel* cycles_caption_;
  QLineEdit* min_tone_edit_;   // S203
  QLineEdit* max_tone_edit_;   // S204
  QLineEdit* min_pause_edit_;  // S205
  QLineEdit* max_pause_edit_;  // S206
  QLineEdit* cycles_edit_;     // S207
  QToolButton* cadence_editor_button_;

  BusySignalRules rules_;
};

}  // namespace tuner
