#include "platform/ui/slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace platform::ui {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTracking(true);
  setTickPosition(QSlider::TicksBelow);
  setPageStep(1);
}

void Slider::SetValue(int value) {
  QSignalBlocker block(this);
  setValue(std::clamp(value, minimum(), maximum()));
}

void Slider::mousePressEvent(QMouseEvent* event) {
  QSlider::mousePressEvent(event);
  pressed_ = event->button() == Qt::LeftButton;
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  if (pressed_ && event->button() == Qt::LeftButton) {
    pressed_ = false;
    emit Changed();
  }
}

void Slider::keyPressEvent(QKeyEvent* event) {
  const int before = value();
  QSlider::keyPressEvent(event);
  if (value() != before) emit Changed();
}

}  // namespace platform::ui
