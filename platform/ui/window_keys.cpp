/*
 * Lets Enter click a button and Escape close the window. The Enter filter sits on the window
 * itself, tries the focused button first and the default button second, and consumes the key only
 * when it has clicked one. The filter and the shortcut are the window's children and are deleted
 * with it.
 */
#include "platform/ui/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace platform::ui {
namespace {

// Sees Enter once the focused control has let it go, as Qt passes an unused key on to the
// control's parents up to the window.
class EnterPresses : public QObject {
 public:
  EnterPresses(QWidget* window, QPushButton* default_button)
      : QObject(window), window_(window), default_button_(default_button) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that one is let through; Ctrl+Enter or
    // Shift+Enter is left alone.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier))
      return false;
    if (QAbstractButton* button =
            Pressable(qobject_cast<QAbstractButton*>(QApplication::focusWidget()))) {
      button->click();
      return true;
    }
    if (QAbstractButton* button = Pressable(default_button_.data())) {
      button->click();
      return true;
    }
    return false;
  }

 private:
  QAbstractButton* Pressable(QAbstractButton* button) const {
    // A focused check box is passed over, so Enter there reaches the default button. The focus is
    // the whole application's, hence the test that the button belongs to this window.
    if (!button || button->isCheckable() || !button->isEnabled() || !button->isVisible() ||
        button->window() != window_)
      return nullptr;
    return button;
  }

  QWidget* window_;
  // Becomes null if the button is deleted before the window.
  QPointer<QPushButton> default_button_;
};

}  // namespace

void PressButtonsOnEnter(QWidget* window, QPushButton* default_button) {
  if (default_button) default_button->setDefault(true);
  window->installEventFilter(new EnterPresses(window, default_button));
}

void CloseOnEscape(QWidget* window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape->setContext(Qt::WindowShortcut);
  // close() sends a close event, which the window can still refuse.
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace platform::ui
