// Whether the desktop has a notification area. A program that minimises into the tray asks at
// every minimise: a plain GNOME session has none, and a tray can appear (or go) while it runs.
#pragma once

#include <optional>

namespace platform::ui {

bool TrayAvailable();

// Puts a fixed answer in force for its own lifetime (tests: the offscreen platform has no tray).
class ScopedTrayAvailability {
 public:
  explicit ScopedTrayAvailability(bool available);
  ~ScopedTrayAvailability();
  ScopedTrayAvailability(const ScopedTrayAvailability&) = delete;
  ScopedTrayAvailability& operator=(const ScopedTrayAvailability&) = delete;

 private:
  std::optional<bool> previous_;
};

}  // namespace platform::ui
