#include "tuner/app/program.h"

#include "platform/ui/guard.h"

namespace tuner {

Program::Program()
    : selection_dialog_(
          &main_window_, [this] { main_window_.SetUpFromSettings(); },
          [this] { main_window_.ClosingSequence(); }),
      cadence_editor_(
          main_window_.BusySignal().MinToneEdit(), main_window_.BusySignal().MaxToneEdit(),
          main_window_.BusySignal().MinPauseEdit(), main_window_.BusySignal().MaxPauseEdit()) {
  platform::ui::RunGuarded([this] { selection_dialog_.Create(); });
  main_window_.SetSelectionDialog(&selection_dialog_, [this] { selection_dialog_.Show(); });
  main_window_.SetCadenceEditor([this] { cadence_editor_.Open(); });
}

void Program::Show() { main_window_.show(); }

}  // namespace tuner
