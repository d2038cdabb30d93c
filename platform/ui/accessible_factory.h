// How our own widgets get accessibility interfaces of their own: a factory, installed once, that
// Qt asks for every object, class by class from the most derived.
#pragma once

#include <QAccessible>
#include <QLatin1String>

namespace platform::ui {

// Gives every widget of class Widget the interface Interface, made from the widget. Call it from
// the widget's constructor; the first call installs the factory.
template <class Widget, class Interface>
void InstallAccessible() {
  static const bool installed =
      (QAccessible::installFactory([](const QString& class_name, QObject* object) {
         if (!object || !object->isWidgetType() ||
             class_name != QLatin1String(Widget::staticMetaObject.className()))
           return static_cast<QAccessibleInterface*>(nullptr);
         return static_cast<QAccessibleInterface*>(new Interface(static_cast<Widget*>(object)));
       }),
       true);
  Q_UNUSED(installed);
}

}  // namespace platform::ui
