#include "tuner/registers/busy_editor_widgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace tuner {
namespace {

constexpr int kToothCount = 40;
constexpr int kToothWidth = 2;
constexpr int kToothHeight = 10;
constexpr int kArrowLength = 12;
constexpr int kArrowHalfWidth = 5;

}  // namespace

PointerArea::PointerArea(QWidget* parent) : QWidget(parent) {
  // Grabbed edges follow the pointer without a button held.
  setMouseTracking(true);
}

void PointerArea::mousePressEvent(QMouseEvent* event) {
  emit Pressed(mapToParent(event->position().toPoint()));
}

void PointerArea::mouseMoveEvent(QMouseEvent* event) {
  emit Moved(mapToParent(event->position().toPoint()));
}

CadenceBackground::CadenceBackground(QWidget* parent) : PointerArea(parent) {}

void CadenceBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(0x87, 0xce, 0xfa));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CadenceAxis::CadenceAxis(QWidget* parent) : QWidget(parent) {}

void CadenceAxis::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int y = height() / 2;
  const int tip = width() - 2;
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(0, y, tip - kArrowLength, y);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygon({QPoint(tip, y), QPoint(tip - kArrowLength, y - kArrowHalfWidth),
                                QPoint(tip - kArrowLength, y + kArrowHalfWidth)}));
}

CadenceBarWidget::CadenceBarWidget(QWidget* parent, Teeth teeth, QColor from, QColor to)
    : PointerArea(parent), teeth_(teeth), from_(from), to_(to) {
  setCursor(Qt::SplitHCursor);
}

void CadenceBarWidget::paintEvent(QPaintEvent*) {
  if (width() <= 0) return;
  QPainter painter(this);
  QLinearGradient gradient(0, 0, width(), 0);
  gradient.setColorAt(0, from_);
  gradient.setColorAt(1, to_);

  const bool up = teeth_ == Teeth::kUp;
  const QRect body =
      up ? rect().adjusted(0, kToothHeight, 0, 0) : rect().adjusted(0, 0, 0, -kToothHeight);
  const int teeth_top = up ? 0 : body.bottom() + 1;
  // The teeth spread over the whole width; on a narrow bar they merge into a strip.
  for (int i = 0; i < kToothCount; ++i) {
    const int x = i * (width() - kToothWidth) / (kToothCount - 1);
    painter.fillRect(x, teeth_top, kToothWidth, kToothHeight, gradient);
  }
  painter.setPen(Qt::black);
  painter.setBrush(gradient);
  painter.drawRect(body.adjusted(0, 0, -1, -1));
}

}  // namespace tuner
