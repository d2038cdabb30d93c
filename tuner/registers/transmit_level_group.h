// Transmit level: register S91 shown as a level from -20 to -3 on a slider.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/slider.h"

namespace tuner {

class TransmitLevelGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TransmitLevelGroup(QWidget* tab);

  QLabel* Label2;
  QLabel* RxLabel1;
  QLabel* Label24;
  platform::ui::Slider* RxSlider1;
  QToolButton* SpeedButton12;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButton14;
};

}  // namespace tuner
