// A list of check boxes, one per line, without a third state. A line is as tall as the font's
// line (sizeHintForRow), so that a taller font never clips its descenders. To accessibility the
// lines are check boxes (platform/ui/check_list_accessible.h).
#pragma once

#include <QListWidget>

namespace platform::ui {

class CheckList : public QListWidget {
  Q_OBJECT
 public:
  explicit CheckList(QWidget* parent = nullptr);

  // Replaces every entry with `texts`, all unchecked.
  void SetItems(const QStringList& texts);
  QStringList Items() const;
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
};

}  // namespace platform::ui
