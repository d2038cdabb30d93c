/*
 * Asks Qt afresh at each call and keeps no answer.
 */
#include "platform/ui/tray.h"

#include <QSystemTrayIcon>

namespace platform::ui {

bool SystemTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

}  // namespace platform::ui
