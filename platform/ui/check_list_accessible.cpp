/*
 * Answers accessibility queries about a CheckList straight from the live widget: neither class
 * keeps a copy of texts or check marks. The list's interface hands out one CheckLine per row
 * through lines_, and the row number is the child index throughout. Actions go back through the
 * widget's own setters, so a toggle made by a screen reader raises itemChanged like any other
 * change, and the handler connected in CheckList's constructor announces it.
 */
#include "platform/ui/check_list_accessible.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "platform/ui/accessible_factory.h"
#include "platform/ui/accessible_items.h"
#include "platform/ui/check_list.h"

namespace platform::ui {
namespace {

// The label whose buddy `list` is. It need not be a sibling: the forms put some lists beside a
// group box that holds their label.
QLabel* LabelOf(const QWidget* list) {
  // The search starts at the window and goes through all its descendants, so a label nested in
  // another container is found; the first match wins.
  for (QLabel* label : list->window()->findChildren<QLabel*>())
    if (label->buddy() == list) return label;
  return nullptr;
}

// One line.
class CheckLine : public AccessibleItem<CheckList> {
 public:
  using AccessibleItem::AccessibleItem;

  QString text(QAccessible::Text t) const override {
    // Validity is checked before the item is touched, since item() returns null for a row outside
    // the list.
    if (t != QAccessible::Name || !isValid()) return {};
    const QListWidgetItem* item = Owner()->item(Index());
    const QString name = item->data(Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? item->text() : name;
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QRect rect() const override {
    if (!isValid()) return {};
    // visualItemRect() is in the viewport's coordinates, so the viewport does the mapping; the
    // list itself would be off by its frame.
    const QRect r = Owner()->visualItemRect(Owner()->item(Index()));
    return QRect(Owner()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const CheckList* list = Owner();
    s.checkable = true;
    s.checked = list->Checked(Index());
    s.focusable = true;
    s.focused = list->hasFocus() && list->currentRow() == Index();
    s.selectable = true;
    s.selected = list->item(Index())->isSelected();
    s.disabled = !list->isEnabled();
    // A line scrolled out of view counts as invisible: in a viewport 100 pixels high, a line
    // starting at 120 does not intersect it.
    s.invisible = !list->isVisible() ||
                  !list->viewport()->rect().intersects(list->visualItemRect(list->item(Index())));
    return s;
  }

  QStringList actionNames() const override { return {toggleAction(), setFocusAction()}; }
  // Toggle checks or clears the line as a click on its box does; set-focus makes it current.
  void doAction(const QString& name) override {
    if (!isValid() || !Owner()->isEnabled()) return;
    if (name == toggleAction()) Owner()->SetChecked(Index(), !Owner()->Checked(Index()));
    if (name == setFocusAction()) {
      // The row becomes current before the focus arrives, so that a focus query then finds the
      // requested line and not the former one.
      Owner()->setCurrentRow(Index());
      Owner()->setFocus(Qt::OtherFocusReason);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
  }

 protected:
  int Count(const CheckList& list) const override { return list.count(); }
};

class CheckListAccessible : public QAccessibleWidget {
 public:
  explicit CheckListAccessible(CheckList* list) : QAccessibleWidget(list, QAccessible::List) {}

  QString text(QAccessible::Text t) const override {
    // An accessible name set on the widget wins; the label is asked only without one, and with no
    // label either the base class answers.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (const QLabel* label = LabelOf(widget())) return label->text();
    return QAccessibleWidget::text(t);
  }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled)
      if (QLabel* label = LabelOf(widget()))
        found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Labelled});
    return found;
  }

  // The lines are the children, in the list's own order, as QListView numbers them in its focus
  // events.
  int childCount() const override { return List()->count(); }
  QAccessibleInterface* child(int index) const override {
    // This bound also serves focusChild(): currentRow() is -1 when no line is current, which gives
    // null here.
    if (index < 0 || index >= childCount()) return nullptr;
    return lines_.At(index, [this](int i) { return new CheckLine(List(), i); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return lines_.IndexOf(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // itemAt() expects viewport coordinates and returns null over the empty space below the last
    // line.
    const QListWidgetItem* item = List()->itemAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return item ? child(List()->row(item)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return List()->hasFocus() ? child(List()->currentRow()) : nullptr;
  }

 private:
  // The cast holds because the constructor accepts nothing but a CheckList.
  CheckList* List() const { return static_cast<CheckList*>(widget()); }

  AccessibleItems lines_;
};

}  // namespace

void InstallCheckListAccessible() { InstallAccessible<CheckList, CheckListAccessible>(); }

}  // namespace platform::ui
