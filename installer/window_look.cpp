#include "installer/window_look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/text_colour.h"

namespace installer {

QFont WindowFont(int pixel_size) { return platform::ui::FormFont(pixel_size); }

void SetTextColour(QWidget* widget, const QColor& colour) {
  platform::ui::SetReadableTextColour(widget, colour);
}

QColor TextColour(const QWidget* widget) { return platform::ui::TextColourOf(widget); }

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
