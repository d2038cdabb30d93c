// The tuner as a whole: its four windows, created in the order the program starts them.
#pragma once

#include <optional>

#include "tuner/app/credits_window.h"
#include "tuner/app/main_window.h"
#include "tuner/registers/busy_editor.h"
#include "tuner/selection/modem_selection_dialog.h"

namespace tuner {

class Program {
 public:
  // Creates the main window (which runs its set-up), the modem selection dialog (whose creation
  // step may show it and disable the main window), the credits window and the cadence editor.
  Program();

  // Shows the main window, as the message loop starts.
  void Show();

  MainWindow& Main() { return main_window_; }
  ModemSelectionDialog& SelectionDialog() { return selection_dialog_; }
  CreditsWindow& Credits() { return *credits_window_; }
  CadenceEditor& Editor() { return *cadence_editor_; }

 private:
  MainWindow main_window_;
  ModemSelectionDialog selection_dialog_;
  // Created once the dialog's creation step has run, as the start-up sequence has it.
  std::optional<CreditsWindow> credits_window_;
  std::optional<CadenceEditor> cadence_editor_;
};

}  // namespace tuner
