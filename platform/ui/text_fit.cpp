#include "platform/ui/text_fit.h"

#include <QEvent>
#include <QWidget>

namespace platform::ui {
namespace {

class Refit : public QObject {
 public:
  using QObject::QObject;

  // Once the control has handled the change itself: until then its size hint is the old font's.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
      QMetaObject::invokeMethod(static_cast<QWidget*>(watched), &QWidget::adjustSize,
                                Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

void SizeToText(QWidget* control) {
  control->adjustSize();
  control->installEventFilter(new Refit(control));
}

}  // namespace platform::ui
