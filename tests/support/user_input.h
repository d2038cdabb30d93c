// A user's input as test rows name it, for controls that must tell it from the program's own
// changes.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace test_support {

// One notch of the mouse wheel over the middle of `widget`: up (away from the user) or down.
inline void TurnWheel(QWidget* widget, bool up) {
  const QPointF middle = QRectF(widget->rect()).center();
  QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, up ? 120 : -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

// A move of a slider by the user: "wheel up" and "wheel down" turn the wheel by a notch; any
// other text names a key ("Right", "Left", "Home", "End", "PageUp") pressed once.
inline void MoveSlider(QWidget* slider, const QString& move) {
  if (move == u"wheel up" || move == u"wheel down") {
    TurnWheel(slider, move == u"wheel up");
    return;
  }
  QTest::keyClick(slider, Qt::Key(QKeySequence::fromString(move)[0].key()));
}

}  // namespace test_support
