/*
 * Turns a plain label into a link that the mouse, the keyboard and accessibility can all open. The
 * three routes end in the same Clicked() signal, so a listener connects once and cannot tell them
 * apart. What the click opens is left to that listener.
 */
#include "platform/ui/link_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/ui/accessible_factory.h"

namespace platform::ui {
namespace {

class LinkAccessible : public QAccessibleWidget {
 public:
  explicit LinkAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    // An accessible name set on the widget wins; without one the link is named by its caption.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const LinkLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction())
      emit static_cast<LinkLabel*>(widget())->Clicked();
    else
      QAccessibleWidget::doAction(name);
  }
};

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  InstallAccessible<LinkLabel, LinkAccessible>();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Acts on release, and only inside the label, so dragging off before letting go cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit Clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit Clicked();
    // The event stays accepted, so Enter does not travel on to the parent, where a dialog would
    // press its default button.
    return;
  }
  QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  // The label paints first, so that the focus frame lies on top of it.
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // The focus shows round the address, as round a link of a web page.
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.backgroundColor = palette().color(backgroundRole());
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace platform::ui
