#include "platform/ui/on_screen.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace platform::ui {
namespace {

bool OnScreen(const QWidget* window) {
  return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

// Waits for the windows' expose events, then hands the action to the event loop and goes.
class ExposeWaiter : public QObject {
 public:
  ExposeWaiter(const QList<QWidget*>& windows, QObject* context, std::function<void()> action)
      : QObject(context), action_(std::move(action)) {
    for (QWidget* window : windows) {
      windows_ << window;
      if (window->windowHandle()) window->windowHandle()->installEventFilter(this);
      // A window that never shows ends the wait with it.
      connect(window, &QObject::destroyed, this, &QObject::deleteLater);
    }
    CheckSoon();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) CheckSoon();
    return QObject::eventFilter(watched, event);
  }

 private:
  // After the expose has been handled, so that the window has had its first paint.
  void CheckSoon() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (done_) return;
          for (const QPointer<QWidget>& window : windows_)
            if (!window || !OnScreen(window)) return;
          done_ = true;
          deleteLater();
          const std::function<void()> action = std::move(action_);
          action();  // may delete the context, and this with it
        },
        Qt::QueuedConnection);
  }

  QList<QPointer<QWidget>> windows_;
  std::function<void()> action_;
  bool done_ = false;
};

}  // namespace

void WhenOnScreen(const QList<QWidget*>& windows, QObject* context, std::function<void()> action) {
  new ExposeWaiter(windows, context, std::move(action));
}

}  // namespace platform::ui
