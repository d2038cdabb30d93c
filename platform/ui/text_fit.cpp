#include "platform/ui/text_fit.h"

#include <QEvent>
#include <QWidget>

namespace platform::ui {
namespace {

class Refit : public QObject {
 public:
  using QObject::QObject;

  void Size(QWidget* control) {
    sized_ = true;
    control->adjustSize();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        if (!sized_) Size(control);
        break;
      case QEvent::FontChange:
      case QEvent::StyleChange:
        // Once the control has handled the change itself: until then its size hint is the old
        // font's.
        QMetaObject::invokeMethod(control, &QWidget::adjustSize, Qt::QueuedConnection);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool sized_ = false;
};

// Whether `control` sits in a part of its window that is hidden, such as a page of tabs that is
// not the current one.
bool InHiddenPart(const QWidget* control) {
  for (const QWidget* part = control->parentWidget(); part && !part->isWindow();
       part = part->parentWidget())
    if (part->isHidden()) return true;
  return false;
}

}  // namespace

void SizeToText(QWidget* control) {
  auto* refit = new Refit(control);
  control->installEventFilter(refit);
  // A control on a hidden page is measured as it is first shown, before it is drawn: the pages
  // not shown at start then cost nothing on the way to the first window.
  if (!InHiddenPart(control)) refit->Size(control);
}

}  // namespace platform::ui
