#include "installer/window_look.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/application.h"

namespace installer {

QFont WindowFont(int pixel_size) {
  QFont font = platform::ui::FormFont();
  font.setPixelSize(pixel_size);
  return font;
}

namespace {
QPalette::ColorRole TextRole(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
}
}  // namespace

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, TextRole(widget), colour);
  palette.setColor(QPalette::Inactive, TextRole(widget), colour);
  widget->setPalette(palette);
}

QColor TextColour(const QWidget* widget) {
  return widget->palette().color(QPalette::Active, TextRole(widget));
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void ShowSubWindow(QWidget* window, bool& placed) {
  if (!placed) {
    CentreOnScreen(window);
    placed = true;
  }
  if (window->isVisible()) {
    window->raise();
    window->activateWindow();
  }
  window->show();
}

}  // namespace installer
