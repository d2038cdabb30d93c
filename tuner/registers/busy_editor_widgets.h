// The drawn parts of the busy-signal cadence editor: background, time axis and the two toothed
// bars. They only paint and report the pointer and the arrow keys; the editor window decides what
// a press, a move or a key means (tuner/registers/busy_editor.h).
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include "tuner/core/groups/busy_editor_bars.h"

namespace tuner {

// A widget that reports presses and moves, with or without a button held, in its parent's
// coordinates. Every button acts alike.
class PointerArea : public QWidget {
  Q_OBJECT
 public:
  explicit PointerArea(QWidget* parent);

 signals:
  void Pressed(QPoint parent_pos);
  void Moved(QPoint parent_pos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The light sky-blue rectangle behind the bars.
class CadenceBackground : public PointerArea {
  Q_OBJECT
 public:
  explicit CadenceBackground(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The time axis: a horizontal line through the middle ending in a closed arrow head on the
// right. Decorative, but it covers the background: a press or a move over it, where no bar lies,
// does nothing.
class CadenceAxis : public QWidget {
  Q_OBJECT
 public:
  explicit CadenceAxis(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A bar with 40 teeth, 2 pixels wide and 10 high, spread along its top edge pointing up or its
// bottom edge pointing down. The fill is a horizontal gradient from `from` to `to`. It takes the
// keyboard focus, and reports the left and right arrow keys as steps of its end, or of its start
// with Shift held.
class CadenceBarWidget : public PointerArea {
  Q_OBJECT
 public:
  enum class Teeth { kUp, kDown };
  CadenceBarWidget(QWidget* parent, Teeth teeth, QColor from, QColor to);

 signals:
  void Stepped(Edge edge, int direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Teeth teeth_;
  QColor from_;
  QColor to_;
};

}  // namespace tuner
