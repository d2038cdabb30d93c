// What the windows ask of the desktop they run on: message boxes, the shell's "open" and whether
// there is a notification area. main() passes the real ones down; tests pass their own, so that
// no window reaches for a process-wide switch.
#pragma once

#include <functional>

#include "platform/shell/shell.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/tray.h"

namespace platform::ui {

struct Desktop {
  MessageBoxes& boxes;
  shell::Opener& opener;
  std::function<bool()> tray_available;
};

// The desktop itself: modal boxes on the screen, xdg-open and wine, and the tray as Qt sees it.
class SystemDesktop {
 public:
  SystemDesktop() = default;
  SystemDesktop(const SystemDesktop&) = delete;
  SystemDesktop& operator=(const SystemDesktop&) = delete;

  const Desktop& Services() const { return desktop_; }

 private:
  ShownBoxes boxes_;
  shell::SystemOpener opener_;
  Desktop desktop_{boxes_, opener_, SystemTrayAvailable};
};

}  // namespace platform::ui
