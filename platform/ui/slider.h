// A slider that keeps its value within its range and raises Changed only for the user's own
// moves: when a drag or a press on the track ends (button released), and for every other move
// the user makes (a keyboard step, a turn of the mouse wheel, another button's press that moves
// the thumb, a screen reader's increase or decrease). A value the program sets never raises it.
//
// Accessibility reports the value the window shows for a position ("-4"), never the position
// itself (19), which the user never sees. The tick marks stand apart from the window on a dark
// scheme as on a light one (platform/ui/style_lines.h).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <functional>

namespace platform::ui {

class Slider : public QSlider {
  Q_OBJECT
 public:
  explicit Slider(QWidget* parent = nullptr);

  // Sets the value, clamped to the range, without raising Changed.
  void SetValue(int value);

  // What the window shows for a position, and the label it shows it in (none where only the scale
  // beside the slider tells it). Without it the position is what is shown.
  void SetValueText(std::function<QString(int)> text, QLabel* shown_in = nullptr);
  QString ValueText(int position) const;
  QLabel* ValueLabel() const { return value_label_; }

  // A move by the user through other means than the pointer and the keys (accessibility's
  // increase, decrease or a value set): moves and raises Changed when the value changed.
  void MoveBy(int steps);
  void MoveTo(int value);

 signals:
  void Changed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Hands the user's input to QSlider and raises Changed when it moved the value.
  template <typename Input>
  void RaiseIfMoved(Input input);

  Qt::MouseButton pressed_ = Qt::NoButton;
  int value_at_press_ = 0;
  std::function<QString(int)> value_text_;
  QPointer<QLabel> value_label_;
};

}  // namespace platform::ui
