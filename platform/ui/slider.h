// A slider that keeps its value within its range and raises Changed only for the user's own
// moves: when a drag or a press on the track ends (button released) and at each keyboard step.
// A value the program sets never raises it.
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

 private:
  bool pressed_ = false;
};

}  // namespace platform::ui
