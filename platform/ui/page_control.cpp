/*
 * Joins a strip of tabs to a stack of pages and keeps both on the same index. A change may start
 * on either side: each passes it to the other, and the exchange ends because neither signals when
 * its index is already the one asked for. The control's own currentChanged comes from the stack,
 * so it fires after the page has switched.
 */
#include "platform/ui/page_control.h"

#include <QEvent>
#include <QShortcut>

namespace platform::ui {

PageControl::PageControl(QWidget* parent)
    : QWidget(parent),
      tabs_(new PageTabStrip(this, [this](int index) { return widget(index)->isEnabled(); })),
      pages_(new QStackedWidget(this)) {
  pages_->setFrameShape(QFrame::StyledPanel);
  setFocusProxy(tabs_);
  connect(tabs_, &PageTabStrip::CurrentChanged, pages_, &QStackedWidget::setCurrentIndex);
  connect(pages_, &QStackedWidget::currentChanged, this, [this](int index) {
    tabs_->SetCurrent(index);
    emit currentChanged(index);
  });

  auto add_keys = [this](QList<QKeySequence> keys, int step) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, step] { tabs_->Cycle(step); });
  };
  add_keys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
  add_keys(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      -1);
}

int PageControl::addTab(QWidget* page, const QString& caption) {
  // The caption goes in before the page: the first page becomes current inside addWidget(), and
  // listeners to currentChanged then already find its tab.
  tabs_->AddTab(caption);
  const int index = pages_->addWidget(page);
  Relayout();
  return index;
}

void PageControl::setCurrentIndex(int index) {
  if (index >= 0 && index < count()) pages_->setCurrentIndex(index);
}

void PageControl::Relayout() {
  const int rows_height = tabs_->Relayout(width());
  tabs_->setGeometry(0, 0, width(), rows_height);
  // The page starts one pixel up, under the tabs' bottom edge. With rows 24 high in a control of
  // 300, it takes y 23 and height 277.
  pages_->setGeometry(0, rows_height - 1, width(), height() - rows_height + 1);
}

void PageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void PageControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The tabs are sized from their captions in the font and by the style's margins.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Without this the layout below would reuse the widths measured in the old font or style.
    tabs_->ForgetTabWidths();
    Relayout();
  }
}

}  // namespace platform::ui
