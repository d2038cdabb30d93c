// Tabs with pages, whose tab captions wrap onto several rows when they do not fit in one.
// QTabWidget knows only one row with scroll buttons, which hides captions. As with the classic
// multi-row tab control, the row that holds the current tab is drawn next to the page, and the
// tabs of each row are stretched to fill the width. The keys are a Qt tab widget's: Ctrl+Tab and
// Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PageUp to the previous one, both
// wrapping round, wherever the focus is inside the control.
#pragma once

#include <QRect>
#include <QStackedWidget>
#include <QWidget>

#include "platform/ui/page_tab_strip.h"

namespace platform::ui {

class PageControl : public QWidget {
  Q_OBJECT
 public:
  explicit PageControl(QWidget* parent = nullptr);

  int addTab(QWidget* page, const QString& caption);
  int count() const { return pages_->count(); }
  QWidget* widget(int index) const { return pages_->widget(index); }
  QString tabText(int index) const { return tabs_->Caption(index); }
  int currentIndex() const { return pages_->currentIndex(); }
  void setCurrentIndex(int index);
  // Where tab `index` is drawn, in this widget's coordinates.
  QRect TabRect(int index) const { return tabs_->TabRect(index); }
  int RowCount() const { return tabs_->RowCount(); }

 signals:
  void currentChanged(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Relayout();

  PageTabStrip* tabs_;
  QStackedWidget* pages_;
};

}  // namespace platform::ui
