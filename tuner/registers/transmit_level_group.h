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

  // The dispatcher's step for the read.
  void ParseTransmitLevel();

 private:
  void OnReadClicked();
  void OnWriteClicked();
  void OnAppendClicked();
  void OnSliderMoved();

  QLabel* min_label_;
  QLabel* value_label_;
  QLabel* max_label_;
  platform::ui::Slider* slider_;
  QToolButton* read_button_;
  QToolButton* write_button_;
  QToolButton* append_button_;

  SliderRegister register_;
};

}  // namespace tuner
