// Tone dialing speed: register S11 on a slider, unscaled.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/slider.h"

namespace tuner {

class ToneDialingGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit ToneDialingGroup(QWidget* tab);

  QLabel* Label31;
  QLabel* RxLabel12;
  QLabel* Label32;
  platform::ui::Slider* RxSlider4;
  QToolButton* SpeedButton22;
  QToolButton* SpeedButton23;
  QToolButton* SpeedButton24;
};

}  // namespace tuner
