// The tabs of a PageControl: captions laid out in as many rows as they need, the row of the
// current tab next to the page. Like a Qt tab bar it takes the keyboard focus (Tab), moves
// between tabs with the arrow keys, and shows each tab to accessibility as a page tab.
#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace platform::ui {

class PageTabStrip : public QWidget {
  Q_OBJECT
 public:
  // `tab_enabled` tells whether a tab is drawn enabled (its page is); every tab stays selectable.
  PageTabStrip(QWidget* parent, std::function<bool(int)> tab_enabled);

  void AddTab(const QString& caption);
  int Count() const { return captions_.size(); }
  QString Caption(int index) const { return captions_.value(index); }
  int Current() const { return current_; }
  // Selects tab `index`; an index out of range changes nothing.
  void SetCurrent(int index);
  // Selects the tab `step` places after the current one, wrapping round at either end.
  void Cycle(int step);

  // Splits the captions into rows for `width` and returns the height the rows take.
  int Relayout(int width);
  // Has the tabs measured again at the next layout: their font or style has changed.
  void ForgetTabWidths() { tab_widths_.clear(); }
  QRect TabRect(int index) const { return tab_rects_.value(index); }
  int TabAt(const QPoint& point) const;
  int RowCount() const { return rows_; }

 signals:
  void CurrentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int TabWidth(int index) const;
  // The tabs' widths, each measured once (until ForgetTabWidths): each tab added and each resize
  // lays the strip out again, and measuring every caption each time cost the first window's start.
  QList<int> TabWidths();
  int RowHeight() const;
  void Announce(int index);

  std::function<bool(int)> tab_enabled_;
  QStringList captions_;
  QList<QRect> tab_rects_;
  QList<int> tab_widths_;
  int current_ = -1;
  int rows_ = 1;
};

}  // namespace platform::ui
