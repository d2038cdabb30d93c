// Bringing a window back from the tray. Under X11 a hidden or minimised window is shown normal
// again. A Wayland compositor minimises a window without telling the program and lets no program
// un-minimise one, so there "Развернуть" of the tray could never bring it back; a window shown
// anew, though, comes up like a new one, in front.
#pragma once

class QWidget;

namespace platform::ui {

// Shows `window` normal, raised and active; under Wayland as a window shown anew.
void BringBack(QWidget* window);

}  // namespace platform::ui
