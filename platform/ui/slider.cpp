#include "platform/ui/slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "platform/ui/slider_accessible.h"
#include "platform/ui/style_lines.h"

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

void Slider::paintEvent(QPaintEvent* event) {
  if (tickPosition() == NoTicks) {
    QSlider::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  // The style's tick marks alone, on a transparent image as large as the slider on the screen;
  // at rest, without the focus or the pointer, which some styles mark on them in the selection
  // colour.
  const auto ticks = [this, &option](const QPalette& palette) {
    QStyleOptionSlider marks = option;
    marks.palette = palette;
    marks.subControls = QStyle::SC_SliderTickmarks;
    marks.activeSubControls = QStyle::SC_None;
    marks.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange |
                     QStyle::State_MouseOver | QStyle::State_Sunken);
    QImage image(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style()->drawComplexControl(QStyle::CC_Slider, &marks, &painter, this);
    return image;
  };
  const QImage marks = ticks(option.palette);
  const QColor colour = LineColourOverride(style(), "slider ticks", marks, option.palette, ticks);
  if (!colour.isValid()) {
    QSlider::paintEvent(event);
    return;
  }
  // Groove, the marks in their own colour, then the handle over them, as the style orders them.
  QPainter painter(this);
  option.subControls = QStyle::SC_SliderGroove;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  painter.drawImage(QPoint(0, 0), Recoloured(marks, colour));
  option.subControls = QStyle::SC_SliderHandle;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

}  // namespace platform::ui
