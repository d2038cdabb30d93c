// A list of check boxes, one per line, without a third state. A line is as tall as the font's
// line (sizeHintForRow), so that a taller font never clips its descenders. To accessibility the
// lines are check boxes (platform/ui/check_list_accessible.h). Its frame line lies on whole
// pixels of the screen at any scale (the style's own falls between them at 1.5 and vanishes) and
// stands apart from the window on a dark scheme too (platform/ui/style_lines.h).
#pragma once

#include <QListWidget>

namespace platform::ui {

class CheckList : public QListWidget {
  Q_OBJECT
 public:
  explicit CheckList(QWidget* parent = nullptr);

  // Replaces every entry with `texts`, all unchecked, each named as SetLineNames says.
  void SetItems(const QStringList& texts);
  // Names each line to accessibility by `pattern`, %1 the line's number from 0 and %2 its text
  // ("Бит %1: %2"), for lines whose texts repeat. The name is kept with the line, in its
  // Qt::AccessibleTextRole, and given again to every line that SetItems makes, whoever refills
  // the list. Set it before the first SetItems.
  void SetLineNames(const QString& pattern) { line_names_ = pattern; }
  QStringList Items() const;
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);

 protected:
  bool event(QEvent* event) override;

 private:
  void PaintFrame();

  QString line_names_;
};

}  // namespace platform::ui
