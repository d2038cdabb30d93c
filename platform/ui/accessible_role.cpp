#include "platform/ui/accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform::ui {
namespace {

constexpr char kRoleProperty[] = "vyroAccessibleRole";

// Asked for every class of an object, most derived first, before Qt's own factory: a widget
// with a role of its own gets a plain widget interface with that role.
QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  static const bool installed = (QAccessible::installFactory(RoleFactory), true);
  Q_UNUSED(installed);
  widget->setProperty(kRoleProperty, int(role));
}

}  // namespace platform::ui
