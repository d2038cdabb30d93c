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

  void SpeedButton4Click();  // "Считать"
  void SpeedButton5Click();  // "Записать"
  void SpeedButton8Click();  // "В строку"
  // The dispatcher's step for the read: all five answers are checked before any box changes.
  void ParseBusySignal();

  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLineEdit* Edit2;  // S203
  QLineEdit* Edit3;  // S204
  QLineEdit* Edit4;  // S205
  QLineEdit* Edit5;  // S206
  QLineEdit* Edit6;  // S207
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton8;
  QToolButton* LMD3DEffectButton1;

 private:
  struct Register {
    const char* name;  // "S203"
    QLineEdit* edit;
  };
  // S203 to S207 in the order of every command sequence and every text the group builds.
  QList<Register> Registers() const;

  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
