/*
 * Presents the painted tabs, which are not widgets, as children of an accessible list. Each child
 * holds just the strip and an index and asks the strip for caption, place and state at every call,
 * so nothing here has to be updated when the selection or layout changes. Actions go back through
 * the strip's SetCurrent(), the same path as clicks and keys.
 */
#include "platform/ui/page_tab_accessible.h"

#include <QAccessibleWidget>

#include "platform/ui/accessible_factory.h"
#include "platform/ui/accessible_items.h"
#include "platform/ui/page_tab_strip.h"

namespace platform::ui {
namespace {

// One tab.
class PageTab : public AccessibleItem<PageTabStrip> {
 public:
  using AccessibleItem::AccessibleItem;

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? Owner()->Caption(Index()) : QString();
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = Owner()->TabRect(Index());
    // Accessibility works in screen coordinates, so the corner is mapped and the size kept.
    return QRect(Owner()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = Owner()->Current() == Index();
    // The keyboard focus belongs to the strip as a whole; its current tab stands for it.
    s.focused = s.selected && Owner()->hasFocus();
    s.invisible = !Owner()->isVisible();
    return s;
  }

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  // Press selects the tab; set-focus selects it and gives the strip the keyboard focus.
  void doAction(const QString& name) override {
    if (!isValid()) return;
    // Selects before giving focus, because focus shows on the current tab: the other order would
    // first report the previously selected one.
    if (name == pressAction() || name == setFocusAction()) Owner()->SetCurrent(Index());
    if (name == setFocusAction()) Owner()->setFocus(Qt::OtherFocusReason);
  }

 protected:
  int Count(const PageTabStrip& strip) const override { return strip.Count(); }
};

class PageTabList : public QAccessibleWidget {
 public:
  explicit PageTabList(PageTabStrip* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) {}

  int childCount() const override { return Strip()->Count(); }
  QAccessibleInterface* child(int index) const override {
    // Also catches the -1 that TabAt() gives for a point outside the tabs and Current() gives for
    // an empty strip, so childAt() and focusChild() return null there.
    if (index < 0 || index >= childCount()) return nullptr;
    return tabs_.At(index, [this](int i) { return new PageTab(Strip(), i); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return tabs_.IndexOf(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return child(Strip()->TabAt(Strip()->mapFromGlobal(QPoint(x, y))));
  }
  QAccessibleInterface* focusChild() const override {
    return Strip()->hasFocus() ? child(Strip()->Current()) : nullptr;
  }

 private:
  PageTabStrip* Strip() const { return static_cast<PageTabStrip*>(widget()); }

  AccessibleItems tabs_;
};

}  // namespace

void InstallPageTabAccessible() { InstallAccessible<PageTabStrip, PageTabList>(); }

}  // namespace platform::ui
