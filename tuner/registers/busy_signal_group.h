// Busy-signal cadence: registers S203 to S207, one edit box each, kept as plain text.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tuner {

class CommandSession;

class BusySignalGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit BusySignalGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  // The dispatcher's step for the read: all five answers are checked before any box changes.
  void ParseBusySignal();

  // The boxes of S203 to S206, which the cadence editor reads and fills, and its button.
  QLineEdit* MinToneEdit() const { return min_tone_edit_; }
  QLineEdit* MaxToneEdit() const { return max_tone_edit_; }
  QLineEdit* MinPauseEdit() const { return min_pause_edit_; }
  QLineEdit* MaxPauseEdit() const { return max_pause_edit_; }
  QToolButton* CadenceEditorButton() const { return cadence_editor_button_; }

 private:
  struct Register {
    const char* name;  // "S203"
    QLineEdit* edit;
  };
  // S203 to S207 in the order of every command sequence and every text the group builds.
  QList<Register> Registers() const;

  void OnReadClicked();
  void OnWriteClicked();
  void OnAppendClicked();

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
  QToolButton* read_button_;
  QToolButton* write_button_;
  QToolButton* append_button_;
  QToolButton* cadence_editor_button_;

  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
