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
  // Builds GroupBox3 and the controls that lie on the tab beside it.
  explicit OptionRegistersGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  void Button1Click();       // "Считать"
  void SpeedButton2Click();  // "Записать"
  void SpeedButton7Click();  // "В строку"
  // The dispatcher's step for the read: both answers are checked before any check box changes.
  void ParseOptionRegisters();

  platform::ui::CheckList* CheckListBox1;
  QLabel* Label23;
  QLabel* Label5;
  QPushButton* Button1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton7;
  platform::ui::CheckList* CheckListBox2;
  QLabel* RxLabel5;
  QLabel* RxLabel4;

 private:
  // The second register's name as Label5 shows it ("S218", or "S17" after the gating).
  QByteArray SecondRegister() const;
  // "S216=<value>S218=<value>" from the check boxes, shared by the write and the append.
  QByteArray Assignments() const;

  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
