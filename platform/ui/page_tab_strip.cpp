#include "platform/ui/page_tab_strip.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include "platform/ui/page_tab_accessible.h"

namespace platform::ui {

PageTabStrip::PageTabStrip(QWidget* parent, std::function<bool(int)> tab_enabled)
    : QWidget(parent), tab_enabled_(std::move(tab_enabled)) {
  setObjectName(QStringLiteral("PageTabStrip"));
  // As a Qt tab bar: reached with Tab, not taken by a click, so a click on a tab leaves the
  // focus where the user had it.
  setFocusPolicy(Qt::TabFocus);
  InstallPageTabAccessible();
}

void PageTabStrip::AddTab(const QString& caption) {
  captions_ << caption;
  if (current_ < 0) current_ = 0;
  Relayout(width());
  update();
}

void PageTabStrip::SetCurrent(int index) {
  if (index < 0 || index >= Count() || index == current_) return;
  current_ = index;
  Relayout(width());
  update();
  Announce(index);
  emit CurrentChanged(index);
}

void PageTabStrip::Cycle(int step) {
  if (Count() == 0) return;
  SetCurrent(((current_ + step) % Count() + Count()) % Count());
}

int PageTabStrip::TabAt(const QPoint& point) const {
  for (int i = 0; i < tab_rects_.size(); ++i)
    if (tab_rects_[i].contains(point)) return i;
  return -1;
}

int PageTabStrip::TabWidth(int index) const {
  // As QTabBar sizes a tab: the caption with the style's margins on either side.
  QStyleOptionTab option;
  option.initFrom(this);
  option.text = captions_[index];
  option.shape = QTabBar::RoundedNorth;
  const int margins = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, captions_[index]);
  const QSize contents(text.width() + margins, RowHeight());
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this).width();
}

QList<int> PageTabStrip::TabWidths() {
  // Captions are only ever added.
  for (int i = tab_widths_.size(); i < captions_.size(); ++i) tab_widths_ << TabWidth(i);
  return tab_widths_;
}

// The form's rows are lower than a style's tab: the pages below them were laid out for rows as
// high as the font's line and a few pixels more.
int PageTabStrip::RowHeight() const { return fontMetrics().height() + 8; }

int PageTabStrip::Relayout(int width) {
  // Split the tabs into rows greedily, in order.
  width = qMax(1, width);
  QList<QList<int>> rows(1);
  int used = 0;
  const QList<int> widths = TabWidths();
  for (int i = 0; i < captions_.size(); ++i) {
    const int w = widths[i];
    if (used > 0 && used + w > width) {
      rows.append(QList<int>());
      used = 0;
    }
    rows.last().append(i);
    used += w;
  }
  rows_ = rows.size();

  // The row with the current tab goes next to the page; the others keep their order above it.
  for (int r = 0; r < rows.size(); ++r) {
    if (rows[r].contains(current_)) {
      rows.append(rows.takeAt(r));
      break;
    }
  }

  tab_rects_ = QList<QRect>(captions_.size());
  const int h = RowHeight();
  for (int r = 0; r < rows.size(); ++r) {
    int natural = 0;
    for (int i : rows[r]) natural += widths[i];
    const int spare = rows_ > 1 ? qMax(0, width - natural) : 0;
    int x = 0;
    for (int k = 0; k < rows[r].size(); ++k) {
      const int i = rows[r][k];
      const int w = widths[i] + spare / rows[r].size() + (k < spare % rows[r].size() ? 1 : 0);
      tab_rects_[i] = QRect(x, r * h, w, h);
      x += w;
    }
  }
  return rows_ * h;
}

void PageTabStrip::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  for (int i = 0; i < captions_.size(); ++i) {
    QStyleOptionTab option;
    option.initFrom(this);
    option.rect = tab_rects_[i];
    option.text = captions_[i];
    option.shape = QTabBar::RoundedNorth;
    option.position = QStyleOptionTab::Middle;
    // The focus frame goes round the current tab only, as on a Qt tab bar.
    if (i != current_) option.state &= ~QStyle::State_HasFocus;
    if (i == current_) option.state |= QStyle::State_Selected;
    if (!tab_enabled_(i)) option.state &= ~QStyle::State_Enabled;
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
}

void PageTabStrip::mousePressEvent(QMouseEvent* event) {
  const int index = TabAt(event->position().toPoint());
  if (index < 0) {
    QWidget::mousePressEvent(event);
    return;
  }
  SetCurrent(index);
}

void PageTabStrip::keyPressEvent(QKeyEvent* event) {
  // Arrows step without wrapping, as on a Qt tab bar; Home and End go to either end.
  switch (event->key()) {
    case Qt::Key_Left:
      SetCurrent(current_ - 1);
      break;
    case Qt::Key_Right:
      SetCurrent(current_ + 1);
      break;
    case Qt::Key_Home:
      SetCurrent(0);
      break;
    case Qt::Key_End:
      SetCurrent(Count() - 1);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
}

void PageTabStrip::Announce(int index) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(index);
  QAccessible::updateAccessibility(&selection);
  if (hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace platform::ui
