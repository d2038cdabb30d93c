// Tone dialing speed: register S11 on a slider, unscaled.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/slider.h"

namespace tuner {

class CommandSession;

class ToneDialingGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit ToneDialingGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  QLabel* Label31;
  QLabel* RxLabel12;
  QLabel* Label32;
  platform::ui::Slider* RxSlider4;
  QToolButton* SpeedButton22;
  QToolButton* SpeedButton23;
  QToolButton* SpeedButton24;

 private:
  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
