// What accessibility sees of a PageTabStrip: a page tab list whose children are one page tab
// per tab, named by its caption, that a screen reader or a test selects with the press action.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace platform::ui {

// The accessibility factory for PageTabStrip; installed once by the first strip.
QAccessibleInterface* PageTabAccessibleFactory(const QString& class_name, QObject* object);

}  // namespace platform::ui
