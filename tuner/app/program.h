// The tuner as a whole: its four windows, created in the order the program starts them.
#pragma once

#include <optional>

#include "platform/devices/serial_ports.h"
#include "platform/ui/desktop.h"
#include "tuner/app/credits_window.h"
#include "tuner/app/main_window.h"
#include "tuner/registers/busy_editor.h"
#include "tuner/selection/modem_selection_dialog.h"

namespace tuner {

class Program {
 public:
  // Says in one box, before any window, when the settings store cannot be read; then creates the
  // main window (which runs its set-up) and the modem selection dialog (whose creation step may
  // show it and disable the main window). The credits window and the cadence editor, never shown
  // at start, are created when first wanted: building them cost the first window's appearance.
  // `scan` looks at the machine's ports.
  // `desktop`: what the windows ask of the desktop.
  explicit Program(const platform::ui::Desktop& desktop,
                   platform::devices::PortScan scan = platform::devices::EnumerateSerialPorts);

  // Shows the main window, as the message loop starts. Once it is on screen, the machine's ports
  // are scanned, once for the start: the port map is brought up to date and the dialog's COM
  // lines get their tool tips. A dialog shown over an empty modem list then offers the search.
  void Show();

  MainWindow& Main() { return main_window_; }
  ModemSelectionDialog& SelectionDialog() { return selection_dialog_; }
  CreditsWindow& Credits();
  CadenceEditor& Editor();

 private:
  void AfterFirstWindow();

  const platform::ui::Desktop desktop_;
  platform::devices::PortScan scan_;
  // Before the windows: the box about an unreadable store comes first.
  const bool store_readable_;
  MainWindow main_window_;
  ModemSelectionDialog selection_dialog_;
  // Created after the dialog's creation step, as the start-up sequence has it, and not before
  // they are wanted.
  std::optional<CreditsWindow> credits_window_;
  std::optional<CadenceEditor> cadence_editor_;
};

}  // namespace tuner
