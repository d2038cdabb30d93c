#include "installer/step_marker.h"

#include <QFontInfo>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "installer/window_look.h"
#include "platform/ui/text_colour.h"

namespace installer {
namespace {

constexpr int kTickGap = 1;  // between the number and the tick
// The tick's size in ems: it fits between the number and the step's button 40 pixels right of
// the marker's left edge.
constexpr double kTickEms = 0.27;

}  // namespace

StepMarker::StepMarker(int number, QWidget* parent)
    : QLabel(QStringLiteral("%1.").arg(number), parent), number_(number) {
  SetDone(false);
}

void StepMarker::SetDone(bool done) {
  done_ = done;
  platform::ui::SetReadableTextColour(this, done ? kDoneColour : kOpenColour);
  setAccessibleName(done ? QStringLiteral("Шаг %1 выполнен").arg(number_)
                         : QStringLiteral("Шаг %1 не выполнен").arg(number_));
  update();
}

int StepMarker::TickSize() const { return qRound(QFontInfo(font()).pixelSize() * kTickEms); }

// The tick and room for its stroke.
int StepMarker::TickWidth() const { return kTickGap + TickSize() + 1; }

QSize StepMarker::sizeHint() const { return QLabel::sizeHint() + QSize(TickWidth(), 0); }

QSize StepMarker::minimumSizeHint() const {
  return QLabel::minimumSizeHint() + QSize(TickWidth(), 0);
}

void StepMarker::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!done_) return;
  // On the number's baseline, right after it, in its colour.
  const QFontMetrics metrics = fontMetrics();
  const QRect area = contentsRect();
  const double size = TickSize();
  const double left = area.left() + metrics.horizontalAdvance(text()) + kTickGap;
  const double baseline = area.top() + (area.height() - metrics.height()) / 2.0 + metrics.ascent();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(foregroundRole()), std::max(2.0, size / 4), Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(
      QPolygonF({QPointF(left, baseline - size * 0.5), QPointF(left + size * 0.35, baseline),
                 QPointF(left + size, baseline - size)}));
}

}  // namespace installer
