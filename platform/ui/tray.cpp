#include "platform/ui/tray.h"

#include <QSystemTrayIcon>

namespace platform::ui {
namespace {
std::optional<bool> forced;
}  // namespace

bool TrayAvailable() { return forced.value_or(QSystemTrayIcon::isSystemTrayAvailable()); }

ScopedTrayAvailability::ScopedTrayAvailability(bool available) : previous_(forced) {
  forced = available;
}
ScopedTrayAvailability::~ScopedTrayAvailability() { forced = previous_; }

}  // namespace platform::ui
