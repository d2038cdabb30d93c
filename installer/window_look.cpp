/*
 * Centres windows by their outer frame within the screen area that panels leave free, and shows
 * sub-windows without undoing a position the user chose.
 */
#include "installer/window_look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace installer {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // With no screen at all the window stays where it is.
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
