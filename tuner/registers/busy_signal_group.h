// Busy-signal cadence: registers S203 to S207, one edit box each, kept as plain text.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tuner {

class BusySignalGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit BusySignalGroup(QWidget* tab);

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
};

}  // namespace tuner
