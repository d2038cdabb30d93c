// A slider that keeps its value within its range and raises Changed only for the user's own
// moves: when a drag or a press on the track ends (button released), and for every other move
// the user makes (a keyboard step, a turn of the mouse wheel, another button's press that moves
// the thumb). A value the program sets never raises it.
#pragma once

#include <QSlider>

namespace platform::ui {

class Slider : public QSlider {
  Q_OBJECT
 public:
  explicit Slider(QWidget* parent = nullptr);

  // Sets the value, clamped to the range, without raising Changed.
  void SetValue(int value);

 signals:
  void Changed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Hands the user's input to QSlider and raises Changed when it moved the value.
  template <typename Input>
  void RaiseIfMoved(Input input);

  Qt::MouseButton pressed_ = Qt::NoButton;
  int value_at_press_ = 0;
};

}  // namespace platform::ui
