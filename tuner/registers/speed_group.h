// Connection speed limits: the +MS modulation settings and the symbol rate in S210.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

namespace tuner {

class CommandSession;

class SpeedGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit SpeedGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  // Replaces the four rate lists by the protocol's rates, nothing selected; any other text leaves
  // them as they are.
  void FillRateLists(const QString& protocol);
  // The dispatcher's step for the read. It sets the lists in the order of the answer's use and
  // stops at the first value that does not convert; what it set by then stays.
  void ParseSpeed();

 private:
  void OnReadClicked();
  void OnWriteClicked();
  void OnAppendClicked();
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
  QToolButton* read_button_;
  QToolButton* write_button_;
  QToolButton* append_button_;

  // "+MS=V90,1,300,28800,300,56000" from the six +MS lists; nothing while one has no selection.
  std::optional<QString> MsAssignment() const;

  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
