// Whether the desktop has a notification area. A program that minimises into the tray asks at
// every minimise: a plain GNOME session has none, and a tray can appear (or go) while it runs.
#pragma once

namespace platform::ui {

bool SystemTrayAvailable();

}  // namespace platform::ui
