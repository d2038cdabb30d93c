// Tone dialing speed: register S11 on a slider, unscaled.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/slider.h"
#include "tuner/registers/slider_register.h"

namespace tuner {

class CommandSession;

class ToneDialingGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit ToneDialingGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  void SpeedButton22Click();  // "Считать"
  void SpeedButton23Click();  // "Записать"
  void SpeedButton24Click();  // "В строку"
  void RxSlider4Changed();
  // The dispatcher's step for the read.
  void ParseToneDialing();

  QLabel* Label31;
  QLabel* RxLabel12;
  QLabel* Label32;
  platform::ui::Slider* RxSlider4;
  QToolButton* SpeedButton22;
  QToolButton* SpeedButton23;
  QToolButton* SpeedButton24;

 private:
  SliderRegister register_;
};

}  // namespace tuner
