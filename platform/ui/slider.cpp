#include "platform/ui/slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "platform/ui/slider_accessible.h"

namespace platform::ui {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTracking(true);
  setTickPosition(QSlider::TicksBelow);
  setPageStep(1);
  InstallSliderAccessible();
}

void Slider::SetValue(int value) {
  QSignalBlocker block(this);
  setValue(std::clamp(value, minimum(), maximum()));
}

void Slider::SetValueText(std::function<QString(int)> text, QLabel* shown_in) {
  value_text_ = std::move(text);
  value_label_ = shown_in;
}

QString Slider::ValueText(int position) const {
  return value_text_ ? value_text_(position) : QString::number(position);
}

void Slider::MoveBy(int steps) {
  RaiseIfMoved([&] { setValue(value() + steps * singleStep()); });
}

void Slider::MoveTo(int value) {
  RaiseIfMoved([&] { setValue(value); });
}

template <typename Input>
void Slider::RaiseIfMoved(Input input) {
  const int before = value();
  input();
  if (value() != before) emit Changed();
}

void Slider::mousePressEvent(QMouseEvent* event) {
  if (pressed_ == Qt::NoButton) {
    pressed_ = event->button();
    value_at_press_ = value();
  }
  QSlider::mousePressEvent(event);
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  if (event->button() != pressed_) return;
  pressed_ = Qt::NoButton;
  // The left button ends a drag or a press on the track whatever it moved; another button counts
  // where it moved the thumb (the style may let it jump the thumb to the pointer).
  if (event->button() == Qt::LeftButton || value() != value_at_press_) emit Changed();
}

void Slider::keyPressEvent(QKeyEvent* event) {
  RaiseIfMoved([&] { QSlider::keyPressEvent(event); });
}

void Slider::wheelEvent(QWheelEvent* event) {
  RaiseIfMoved([&] { QSlider::wheelEvent(event); });
}

}  // namespace platform::ui
