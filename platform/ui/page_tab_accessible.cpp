#include "platform/ui/page_tab_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "platform/ui/page_tab_strip.h"

namespace platform::ui {
namespace {

// One tab. It has no object of its own, like the tabs of a Qt tab bar: it reaches its strip
// through a guarded pointer and is valid while the strip lives and holds the tab.
class PageTab : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PageTab(PageTabStrip* strip, int index) : strip_(strip), index_(index) {}

  bool isValid() const override { return strip_ && index_ < strip_->Count(); }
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
    return t == QAccessible::Name && isValid() ? strip_->Caption(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = strip_->TabRect(index_);
    return QRect(strip_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = strip_->Current() == index_;
    s.focused = s.selected && strip_->hasFocus();
    s.invisible = !strip_->isVisible();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  // Press selects the tab; set-focus selects it and gives the strip the keyboard focus.
  void doAction(const QString& name) override {
    if (!isValid()) return;
    if (name == pressAction() || name == setFocusAction()) strip_->SetCurrent(index_);
    if (name == setFocusAction()) strip_->setFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QAccessibleInterface* Parent() const {
    return strip_ ? QAccessible::queryAccessibleInterface(strip_) : nullptr;
  }

  QPointer<PageTabStrip> strip_;
  int index_;
};

class PageTabList : public QAccessibleWidget {
 public:
  explicit PageTabList(PageTabStrip* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) {}
  ~PageTabList() override {
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Strip()->Count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto found = tabs_.constFind(index); found != tabs_.constEnd())
      return QAccessible::accessibleInterface(*found);
    auto* tab = new PageTab(Strip(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.constBegin(); it != tabs_.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return child(Strip()->TabAt(Strip()->mapFromGlobal(QPoint(x, y))));
  }
  QAccessibleInterface* focusChild() const override {
    return Strip()->hasFocus() ? child(Strip()->Current()) : nullptr;
  }

 private:
  PageTabStrip* Strip() const { return static_cast<PageTabStrip*>(widget()); }

  mutable QHash<int, QAccessible::Id> tabs_;
};

}  // namespace

QAccessibleInterface* PageTabAccessibleFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(PageTabStrip::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new PageTabList(static_cast<PageTabStrip*>(object));
  return nullptr;
}

}  // namespace platform::ui
