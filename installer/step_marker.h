// A step's number on the wizard ("1." to "4."), red while the step is open and green once it is
// done. Colour alone does not tell everyone: a done step also shows a tick beside its number,
// and accessibility names the step with its state.
#pragma once

#include <QLabel>

namespace installer {

class StepMarker : public QLabel {
  Q_OBJECT
 public:
  // `number` is the step's number, 1 to 4.
  StepMarker(int number, QWidget* parent);

  void SetDone(bool done);
  bool Done() const { return done_; }

  // Room for the tick beside the number.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int TickSize() const;
  int TickWidth() const;

  int number_;
  bool done_ = false;
};

}  // namespace installer
