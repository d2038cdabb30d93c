// Transmit level: register S91 shown as a level from -20 to -3 on a slider.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/slider.h"
#include "tuner/registers/slider_register.h"

namespace tuner {

class CommandSession;

class TransmitLevelGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TransmitLevelGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  void SpeedButton12Click();  // "Считать"
  void SpeedButton13Click();  // "Записать"
  void SpeedButton14Click();  // "В строку"
  void RxSlider1Changed();
  // The dispatcher's step for the read.
  void ParseTransmitLevel();

  QLabel* Label2;
  QLabel* RxLabel1;
  QLabel* Label24;
  platform::ui::Slider* RxSlider1;
  QToolButton* SpeedButton12;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButton14;

 private:
  SliderRegister register_;
};

}  // namespace tuner
