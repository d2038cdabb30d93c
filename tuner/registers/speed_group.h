// Connection speed limits: the +MS modulation settings and the symbol rate in S210.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tuner {

class CommandSession;

class SpeedGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit SpeedGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  QLabel* Label6;
  QComboBox* ComboBox2;  // protocol
  QLabel* Label25;
  QComboBox* ComboBox9;  // automatic mode
  QLabel* Label26;
  QComboBox* ComboBox3;  // minimum receive rate
  QLabel* Label27;
  QComboBox* ComboBox4;  // maximum receive rate
  QLabel* Label28;
  QComboBox* ComboBox5;  // minimum transmit rate
  QLabel* Label29;
  QComboBox* ComboBox6;  // maximum transmit rate
  QLabel* Label30;
  QComboBox* ComboBox8;  // maximum symbol rate
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;

 private:
  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
