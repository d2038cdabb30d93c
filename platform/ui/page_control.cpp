#include "platform/ui/page_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace platform::ui {
namespace {

constexpr int kTabPadding = 6;  // blank on each side of a caption

}  // namespace

PageControl::PageControl(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this)) {
  pages_->setFrameShape(QFrame::StyledPanel);
  connect(pages_, &QStackedWidget::currentChanged, this, [this](int index) {
    Relayout();
    update();
    emit currentChanged(index);
  });
}

int PageControl::addTab(QWidget* page, const QString& caption) {
  captions_ << caption;
  const int index = pages_->addWidget(page);
  Relayout();
  return index;
}

void PageControl::setCurrentIndex(int index) {
  if (index >= 0 && index < count()) pages_->setCurrentIndex(index);
}

QRect PageControl::TabRect(int index) const { return tab_rects_.value(index); }

int PageControl::RowCount() const { return rows_; }

int PageControl::TabHeight() const { return fontMetrics().height() + 8; }

void PageControl::Relayout() {
  // Split the tabs into rows greedily, in order.
  const int width = qMax(1, this->width());
  QList<QList<int>> rows(1);
  int used = 0;
  for (int i = 0; i < captions_.size(); ++i) {
    const int w = fontMetrics().horizontalAdvance(captions_[i]) + 2 * kTabPadding;
    if (used > 0 && used + w > width) {
      rows.append(QList<int>());
      used = 0;
    }
    rows.last().append(i);
    used += w;
  }
  rows_ = rows.size();

  // The row with the current tab goes next to the page; the others keep their order above it.
  const int current = currentIndex();
  for (int r = 0; r < rows.size(); ++r) {
    if (rows[r].contains(current)) {
      rows.append(rows.takeAt(r));
      break;
    }
  }

  tab_rects_ = QList<QRect>(captions_.size());
  const int h = TabHeight();
  for (int r = 0; r < rows.size(); ++r) {
    int natural = 0;
    for (int i : rows[r])
      natural += fontMetrics().horizontalAdvance(captions_[i]) + 2 * kTabPadding;
    const int spare = rows_ > 1 ? qMax(0, width - natural) : 0;
    int x = 0;
    for (int k = 0; k < rows[r].size(); ++k) {
      const int i = rows[r][k];
      int w = fontMetrics().horizontalAdvance(captions_[i]) + 2 * kTabPadding;
      w += spare / rows[r].size() + (k < spare % rows[r].size() ? 1 : 0);
      tab_rects_[i] = QRect(x, r * h, w, h);
      x += w;
    }
  }
  pages_->setGeometry(0, rows_ * h - 1, this->width(), height() - rows_ * h + 1);
}

void PageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void PageControl::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  for (int i = 0; i < captions_.size(); ++i) {
    QStyleOptionTab option;
    option.initFrom(this);
    option.rect = tab_rects_[i];
    option.text = captions_[i];
    option.shape = QTabBar::RoundedNorth;
    option.position = QStyleOptionTab::Middle;
    option.state &= ~QStyle::State_HasFocus;
    if (i == currentIndex()) option.state |= QStyle::State_Selected;
    if (!widget(i)->isEnabled()) option.state &= ~QStyle::State_Enabled;
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
}

void PageControl::mousePressEvent(QMouseEvent* event) {
  for (int i = 0; i < tab_rects_.size(); ++i) {
    if (tab_rects_[i].contains(event->position().toPoint())) {
      setCurrentIndex(i);
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

}  // namespace platform::ui
