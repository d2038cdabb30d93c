// The drawn parts of the busy-signal cadence editor: background, time axis and the two toothed
// bars. They only paint and report the pointer and the arrow keys; the editor window decides what
// a press, a move or a key means (tuner/registers/busy_editor.h).
#pragma once

#include <QLabel>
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

// The rectangle behind the bars, light sky blue on a light scheme (tuner/registers/cadence_look.h).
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
// bottom edge pointing down, filled as the tone bar (a horizontal gradient) or as the pause bar
// in the colours of tuner/registers/cadence_look.h. It takes the
// keyboard focus, and reports the left and right arrow keys as steps of its end, or of its start
// with Shift held.
//
// To accessibility it is a slider, and so is each of its edges (tuner/registers/
// cadence_bar_accessible.h), read from what Describe gives; a screen reader's move of an edge is
// reported as MoveRequested, and the editor tells the bar with ShowMoved what moved.
class CadenceBarWidget : public PointerArea {
  Q_OBJECT
 public:
  enum class Teeth { kUp, kDown };
  enum class Fill { kTone, kPause };
  CadenceBarWidget(QWidget* parent, Teeth teeth, Fill fill);

  // The label that names an edge and the label that shows its value.
  struct EdgeLabels {
    QLabel* caption = nullptr;
    QLabel* value = nullptr;
  };
  // The numbers the bar is drawn from (they must outlive it), the last pixel an edge can reach,
  // and the labels of its start and its end.
  void Describe(const CadenceBar* bar, qint64 last_x, EdgeLabels start, EdgeLabels end);
  const CadenceBar& Bar() const { return *bar_; }
  qint64 LastX() const { return last_x_; }
  const EdgeLabels& Labels(Edge edge) const { return edge == Edge::kStart ? start_ : end_; }
  // Whether the keys last moved the start since the bar took the focus: the start is then what a
  // screen reader follows, else the bar and its end.
  bool StartStepped() const { return start_stepped_; }

  // Announces the values of the edges that moved.
  void ShowMoved(EdgeMoves moves);

 signals:
  void Stepped(Edge edge, int direction);
  void MoveRequested(Edge edge, qint64 place);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  Teeth teeth_;
  Fill fill_;
  const CadenceBar* bar_ = nullptr;
  qint64 last_x_ = 0;
  EdgeLabels start_;
  EdgeLabels end_;
  bool start_stepped_ = false;
};

}  // namespace tuner
