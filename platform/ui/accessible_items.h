// The children of a widget's accessibility interface that have no object of their own, as the
// tabs of a Qt tab bar and the lines of a Qt list have none: a page tab, a line of a check list.
#pragma once

#include <QAccessible>
#include <QHash>
#include <QPointer>

namespace platform::ui {

// One such child. It reaches its widget through a guarded pointer, and is valid while the widget
// lives and holds the child (Count() of the widget, as the subclass tells it).
template <class Widget>
class AccessibleItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleItem(Widget* widget, int index) : widget_(widget), index_(index) {}

  bool isValid() const override { return widget_ && index_ < Count(*widget_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* owner = parent();
    return owner ? owner->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  virtual int Count(const Widget& widget) const = 0;
  Widget* Owner() const { return widget_; }
  int Index() const { return index_; }

 private:
  QPointer<Widget> widget_;
  int index_;
};

// The children of one widget's interface: made on first use, registered with accessibility, and
// unregistered when the widget's interface goes.
class AccessibleItems {
 public:
  AccessibleItems() = default;
  ~AccessibleItems();
  AccessibleItems(const AccessibleItems&) = delete;
  AccessibleItems& operator=(const AccessibleItems&) = delete;

  // The child at `index`, made with `make(index)` the first time.
  template <class Make>
  QAccessibleInterface* At(int index, Make make) const {
    if (const auto found = ids_.constFind(index); found != ids_.constEnd())
      return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* item = make(index);
    ids_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
  }
  int IndexOf(const QAccessibleInterface* child) const;

 private:
  mutable QHash<int, QAccessible::Id> ids_;
};

}  // namespace platform::ui
