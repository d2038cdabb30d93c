// The "Регистры +" tab: the option registers S216 and S218 (S17 on one firmware) as two lists of
// eight check boxes, bit 0 first.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/check_list.h"

namespace tuner {

class CommandSession;

class OptionRegistersGroup : public QGroupBox {
  Q_OBJECT
 public:
  // Builds the group and the controls that lie on the tab beside it.
  explicit OptionRegistersGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  // The dispatcher's step for the read: both answers are checked before any check box changes.
  void ParseOptionRegisters();

  // The controls the firmware gating sets.
  QPushButton* ReadButton() const { return read_button_; }
  QToolButton* WriteButton() const { return write_button_; }
  QToolButton* AppendButton() const { return append_button_; }
  QLabel* SecondRegisterLabel() const { return second_register_label_; }
  platform::ui::CheckList* FirstBits() const { return first_bits_; }
  platform::ui::CheckList* SecondBits() const { return second_bits_; }

 private:
  void OnReadClicked();
  void OnWriteClicked();
  void OnAppendClicked();

  platform::ui::CheckList* first_bits_;
  QLabel* first_register_label_;
  QLabel* second_register_label_;
  QPushButton* read_button_;
  QToolButton* write_button_;
  QToolButton* append_button_;
  platform::ui::CheckList* second_bits_;
  QLabel* information_caption_;
  QLabel* information_label_;

  // The second register's name as second_register_label_ shows it ("S218", or "S17" after the
  // gating).
  QByteArray SecondRegister() const;
  // "S216=<value>S218=<value>" from the check boxes, shared by the write and the append.
  QByteArray Assignments() const;

  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
