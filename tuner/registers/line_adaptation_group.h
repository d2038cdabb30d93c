// Line adaptation: register S215, aggressiveness in its low half, noise detector in its high half.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/slider.h"

namespace tuner {

class CommandSession;

class LineAdaptationGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit LineAdaptationGroup(QWidget* tab);

  // Connects the buttons and plugs the read's parser into the session's dispatcher. `init_string`
  // is the box that "В строку" appends to.
  void Attach(CommandSession& session, QLineEdit* init_string);

  QLabel* RxLabel2;
  QLabel* RxLabel6;
  QLabel* RxLabel8;
  QLabel* RxLabel7;
  platform::ui::Slider* RxSlider2;
  QLabel* RxLabel3;
  QLabel* RxLabel9;
  QLabel* RxLabel11;
  QLabel* RxLabel10;
  platform::ui::Slider* RxSlider3;
  QToolButton* SpeedButton15;
  QToolButton* SpeedButton16;
  QToolButton* SpeedButton17;

 private:
  CommandSession* session_ = nullptr;
  QLineEdit* init_string_ = nullptr;
};

}  // namespace tuner
