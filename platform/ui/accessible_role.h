// The kind a screen reader announces a widget as, where Qt's own guess from the widget's class is
// wrong: a window built on a plain widget is a "filler" to it, not a frame or a dialog, and a
// drawn control is nothing it can name.
#pragma once

#include <QAccessible>

class QWidget;

namespace platform::ui {

// Announces `widget` as `role` (QAccessible::Window for a main window, which AT-SPI calls a
// frame; QAccessible::Dialog for a dialog). Set it before anything asks accessibility about the
// widget, as a constructor does.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace platform::ui
