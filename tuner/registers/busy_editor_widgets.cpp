#include "tuner/registers/busy_editor_widgets.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/ui/form_scale.h"
#include "tuner/registers/cadence_bar_accessible.h"
#include "tuner/registers/cadence_look.h"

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
  const CadenceLook look = CadenceLookFor(palette());
  QPainter painter(this);
  painter.setPen(look.ink);
  painter.setBrush(look.background);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CadenceAxis::CadenceAxis(QWidget* parent) : QWidget(parent) {}

void CadenceAxis::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  using platform::ui::Scaled;
  const int y = height() / 2;
  const int tip = width() - Scaled(2);
  const int length = Scaled(kArrowLength);
  const int half_width = Scaled(kArrowHalfWidth);
  const QColor ink = CadenceLookFor(palette()).ink;
  painter.setPen(QPen(ink, Scaled(2)));
  painter.drawLine(0, y, tip - length, y);
  painter.setPen(QPen(ink, 1));
  painter.setBrush(ink);
  painter.drawPolygon(QPolygon({QPoint(tip, y), QPoint(tip - length, y - half_width),
                                QPoint(tip - length, y + half_width)}));
}

CadenceBarWidget::CadenceBarWidget(QWidget* parent, Teeth teeth, Fill fill)
    : PointerArea(parent), teeth_(teeth), fill_(fill) {
  // First: with a screen reader running, the tool tip's change below already asks for the bar's
  // interface, and the one Qt makes then (a plain "filler") would be kept for good.
  InstallCadenceBarAccessible();
  setCursor(Qt::SplitHCursor);
  setFocusPolicy(Qt::StrongFocus);
  const QString keys = QStringLiteral("Стрелки влево и вправо двигают конец, с Shift — начало");
  setToolTip(keys);
  setAccessibleDescription(keys);
}

void CadenceBarWidget::Describe(const CadenceBar* bar, qint64 last_x, EdgeLabels start,
                                EdgeLabels end) {
  bar_ = bar;
  last_x_ = last_x;
  start_ = start;
  end_ = end;
}

void CadenceBarWidget::ShowMoved(EdgeMoves moves) { AnnounceEdgeValues(this, moves); }

void CadenceBarWidget::focusInEvent(QFocusEvent* event) {
  start_stepped_ = false;
  PointerArea::focusInEvent(event);
}

void CadenceBarWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
    PointerArea::keyPressEvent(event);
    return;
  }
  const Edge edge = event->modifiers() & Qt::ShiftModifier ? Edge::kStart : Edge::kEnd;
  emit Stepped(edge, event->key() == Qt::Key_Left ? -1 : 1);
  // Once moved, the new value is what the reader says as its focus comes to the other edge.
  if (start_stepped_ != (edge == Edge::kStart)) {
    start_stepped_ = edge == Edge::kStart;
    AnnounceFollowedEdge(this);
  }
}

void CadenceBarWidget::paintEvent(QPaintEvent*) {
  if (width() <= 0) return;
  QPainter painter(this);
  const CadenceLook look = CadenceLookFor(palette());
  QLinearGradient gradient(0, 0, width(), 0);
  gradient.setColorAt(0, fill_ == Fill::kTone ? look.tone_from : look.pause);
  gradient.setColorAt(1, fill_ == Fill::kTone ? look.tone_to : look.pause);

  const bool up = teeth_ == Teeth::kUp;
  const int tooth_width = platform::ui::Scaled(kToothWidth);
  const int tooth_height = platform::ui::Scaled(kToothHeight);
  const QRect body =
      up ? rect().adjusted(0, tooth_height, 0, 0) : rect().adjusted(0, 0, 0, -tooth_height);
  const int teeth_top = up ? 0 : body.bottom() + 1;
  // The teeth spread over the whole width; on a narrow bar they merge into a strip.
  for (int i = 0; i < kToothCount; ++i) {
    const int x = i * (width() - tooth_width) / (kToothCount - 1);
    painter.fillRect(x, teeth_top, tooth_width, tooth_height, gradient);
  }
  painter.setPen(look.ink);
  painter.setBrush(gradient);
  painter.drawRect(body.adjusted(0, 0, -1, -1));
  if (hasFocus()) {
    // The focus, as the style draws it, inside the bar's body.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = body.adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace tuner
