/*
 * Hides a Wayland window that still counts as visible first, since showNormal() alone would not
 * map it anew.
 */
#include "platform/ui/window_restore.h"

#include <QGuiApplication>
#include <QWidget>

namespace platform::ui {

void BringBack(QWidget* window) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window->isVisible())
    window->hide();
  window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace platform::ui
