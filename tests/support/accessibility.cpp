/*
 * Walks the accessibility tree below a window depth first and gathers one line of text per fault.
 * Walk passes a single list of faults down the recursion; for a visible child whose role is in
 * kControls it judges the name, then a clash with its siblings, then hands the child to the
 * slider, list line and link checks, which return at once for a node of another kind. The window's
 * own node is judged by its role alone.
 */
#include "tests/support/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace test_support {
namespace {

// Nodes of other roles are not checked themselves, but Walk still descends through them. CheckBox
// and ListItem are both needed for check lists: a line that reads rightly has the first role, one
// that reads wrongly may have the second.
const QSet<QAccessible::Role> kControls = {
    QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
    QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::Slider,
    QAccessible::SpinBox,    QAccessible::List,         QAccessible::ListItem,
    QAccessible::PageTab,    QAccessible::Link,         QAccessible::ButtonMenu};

// Null for a node without a widget of its own, such as a line of a list; NameOf and CheckListLine
// tell lines from widgets by it.
QWidget* WidgetOf(QAccessibleInterface* node) {
  QObject* object = node->object();
  return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// A control by its object name; a line of a list by the list's and its number.
QString NameOf(QAccessibleInterface* node) {
  if (const QWidget* widget = WidgetOf(node))
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
  QAccessibleInterface* parent = node->parent();
  return (parent ? NameOf(parent) : QString()) +
         QStringLiteral(", line %1").arg(parent ? parent->indexOfChild(node) + 1 : 0);
}

// Whether the control's name is its own: given to it (an accessible name, a label whose buddy it
// is, its own text), not lent by Qt from the title of the group around it.
bool NamedOnItsOwn(QAccessibleInterface* node, const QString& name) {
  const QWidget* widget = WidgetOf(node);
  if (!widget || !widget->accessibleName().isEmpty()) return true;
  // The whole window is searched, since a buddy label need not share the control's parent.
  for (const QLabel* label : widget->window()->findChildren<QLabel*>())
    if (label->buddy() == widget) return true;
  // Only the nearest group box decides. Inside a group titled Port, a control read as Port fails
  // and one read as Speed passes.
  for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
    if (const auto* group = qobject_cast<const QGroupBox*>(above)) return group->title() != name;
  return true;
}

void CheckSlider(QAccessibleInterface* node, QStringList& faults) {
  if (!node->valueInterface()) return;
  const QString value = node->text(QAccessible::Value);
  // The labels the slider controls.
  for (const auto& [related, relation] : node->relations(QAccessible::Controlled)) {
    const auto* label = qobject_cast<const QLabel*>(related ? related->object() : nullptr);
    if (!label || label->text().isEmpty()) continue;
    // The value must match both as text and as a number: a label showing 50 needs the text 50 and
    // a current value equal to 50.
    if (value != label->text() ||
        node->valueInterface()->currentValue().toDouble() != label->text().toDouble())
      faults << NameOf(node) +
                    QStringLiteral(": value «%1», the window shows «%2»")
                        .arg(node->valueInterface()->currentValue().toString(), label->text());
  }
}

// A line of a list whose item the user checks must read as a check box with its state, and
// check with its action.
void CheckListLine(QAccessibleInterface* node, QStringList& faults) {
  QAccessibleInterface* parent = node->parent();
  const auto* view = qobject_cast<const QAbstractItemView*>(parent ? WidgetOf(parent) : nullptr);
  if (!view || WidgetOf(node)) return;
  // The row is the line's place among the list's children, so the index is looked up in column 0
  // at the top level of the model.
  const QModelIndex index = view->model()->index(parent->indexOfChild(node), 0);
  if (!(view->model()->flags(index) & Qt::ItemIsUserCheckable)) return;
  // A partially checked item counts as not checked here.
  const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  if (node->role() != QAccessible::CheckBox || !node->state().checkable ||
      bool(node->state().checked) != checked)
    faults << NameOf(node) + QStringLiteral(": not a check box with its checked state");
  QAccessibleActionInterface* actions = node->actionInterface();
  if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
    faults << NameOf(node) + QStringLiteral(": no toggle action");
}

void CheckLink(QAccessibleInterface* node, QStringList& faults) {
  if (node->role() != QAccessible::Link) return;
  QAccessibleActionInterface* actions = node->actionInterface();
  if (!node->state().focusable || !actions ||
      !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
    faults << NameOf(node) + QStringLiteral(": a link that takes no focus or press");
}

void Walk(QAccessibleInterface* node, QStringList& faults) {
  // Made afresh in each call, so equal names clash only under the same parent.
  QHash<QString, QString> seen;  // role and name of the controls side by side -> which
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    // Skipping here leaves out everything below a hidden node as well.
    if (!child || child->state().invisible) continue;
    if (kControls.contains(child->role())) {
      const QString name = child->text(QAccessible::Name);
      if (name.isEmpty())
        faults << NameOf(child) + QStringLiteral(": no name");
      else if (!NamedOnItsOwn(child, name))
        faults << NameOf(child) + QStringLiteral(": named only after its group «%1»").arg(name);
      // The role is part of the key: two push buttons named Open clash, a push button and a link
      // named Open do not.
      const QString key = QString::number(child->role()) + QLatin1Char('/') + name;
      if (!name.isEmpty() && seen.contains(key))
        faults << seen[key] + QStringLiteral(" and ") + NameOf(child) +
                      QStringLiteral(": both «%1»").arg(name);
      // The newest control replaces the earlier one, so a third of the same name is reported
      // against the second.
      seen.insert(key, NameOf(child));
      CheckSlider(child, faults);
      CheckListLine(child, faults);
      CheckLink(child, faults);
    }
    Walk(child, faults);
  }
}

}  // namespace

QStringList AccessibilityFaults(QWidget* window) {
  QStringList faults;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  // Without a root there is nothing to walk, so this is the only fault returned.
  if (!root) return {window->objectName() + QStringLiteral(": not accessible")};
  if (root->role() != QAccessible::Window && root->role() != QAccessible::Dialog)
    faults << window->objectName() +
                  QStringLiteral(": announced as role %1, not a frame or a dialog")
                      .arg(int(root->role()));
  Walk(root, faults);
  return faults;
}

}  // namespace test_support
