#include "platform/ui/check_list_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QPointer>

#include "platform/ui/check_list.h"

namespace platform::ui {
namespace {

// The label whose buddy `list` is. It need not be a sibling: the forms put some lists beside a
// group box that holds their label.
QLabel* LabelOf(const QWidget* list) {
  for (QLabel* label : list->window()->findChildren<QLabel*>())
    if (label->buddy() == list) return label;
  return nullptr;
}

// One line. Like the lines of a Qt list it has no object of its own: it reaches its list through
// a guarded pointer and is valid while the list lives and holds the line.
class CheckLine : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  CheckLine(CheckList* list, int row) : list_(list), row_(row) {}

  bool isValid() const override { return list_ && row_ < list_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* parent = Parent();
    return parent ? parent->window() : nullptr;
  }
  QAccessibleInterface* parent() const override { return Parent(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    const QListWidgetItem* item = list_->item(row_);
    const QString name = item->data(Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? item->text() : name;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = list_->visualItemRect(list_->item(row_));
    return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.checkable = true;
    s.checked = list_->Checked(row_);
    s.focusable = true;
    s.focused = list_->hasFocus() && list_->currentRow() == row_;
    s.selectable = true;
    s.selected = list_->item(row_)->isSelected();
    s.disabled = !list_->isEnabled();
    s.invisible = !list_->isVisible() ||
                  !list_->viewport()->rect().intersects(list_->visualItemRect(list_->item(row_)));
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {toggleAction(), setFocusAction()}; }
  // Toggle checks or clears the line as a click on its box does; set-focus makes it current.
  void doAction(const QString& name) override {
    if (!isValid() || !list_->isEnabled()) return;
    if (name == toggleAction()) list_->SetChecked(row_, !list_->Checked(row_));
    if (name == setFocusAction()) {
      list_->setCurrentRow(row_);
      list_->setFocus(Qt::OtherFocusReason);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
  }

 private:
  QAccessibleInterface* Parent() const {
    return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
  }

  QPointer<CheckList> list_;
  int row_;
};

class CheckListAccessible : public QAccessibleWidget {
 public:
  explicit CheckListAccessible(CheckList* list) : QAccessibleWidget(list, QAccessible::List) {}
  ~CheckListAccessible() override {
    for (QAccessible::Id id : std::as_const(lines_)) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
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
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto found = lines_.constFind(index); found != lines_.constEnd())
      return QAccessible::accessibleInterface(*found);
    auto* line = new CheckLine(List(), index);
    lines_.insert(index, QAccessible::registerAccessibleInterface(line));
    return line;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = lines_.constBegin(); it != lines_.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QListWidgetItem* item = List()->itemAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    return item ? child(List()->row(item)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return List()->hasFocus() ? child(List()->currentRow()) : nullptr;
  }

 private:
  CheckList* List() const { return static_cast<CheckList*>(widget()); }

  mutable QHash<int, QAccessible::Id> lines_;
};

QAccessibleInterface* CheckListFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(CheckList::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new CheckListAccessible(static_cast<CheckList*>(object));
  return nullptr;
}

}  // namespace

void InstallCheckListAccessible() {
  static const bool installed = (QAccessible::installFactory(CheckListFactory), true);
  Q_UNUSED(installed);
}

}  // namespace platform::ui
