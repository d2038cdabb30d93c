// Tabs with pages, whose tab captions wrap onto several rows when they do not fit in one.
// QTabWidget knows only one row with scroll buttons, which hides captions. As with the classic
// multi-row tab control, the row that holds the current tab is drawn next to the page, and the
// tabs of each row are stretched to fill the width.
#pragma once

#include <QList>
#include <QRect>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

namespace platform::ui {

class PageControl : public QWidget {
  Q_OBJECT
 public:
  explicit PageControl(QWidget* parent = nullptr);

  int addTab(QWidget* page, const QString& caption);
  int count() const { return pages_->count(); }
  QWidget* widget(int index) const { return pages_->widget(index); }
  QString tabText(int index) const { return captions_.value(index); }
  int currentIndex() const { return pages_->currentIndex(); }
  void setCurrentIndex(int index);
  // Where tab `index` is drawn, in this widget's coordinates.
  QRect TabRect(int index) const;
  int RowCount() const;

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  int TabHeight() const;

  QStackedWidget* pages_;
  QStringList captions_;
  QList<QRect> tab_rects_;
  int rows_ = 1;
};

}  // namespace platform::ui
