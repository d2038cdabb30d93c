// A label that reports a click, as a web-address label does. Like a link of a web page it takes
// the keyboard focus (Tab) and opens with Enter, and accessibility sees a link with a press
// action.
#pragma once

#include <QLabel>

namespace platform::ui {

class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform::ui
