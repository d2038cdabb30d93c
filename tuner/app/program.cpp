#include "tuner/app/program.h"

#include <QGuiApplication>

#include "platform/ui/guard.h"

namespace tuner {

Program::Program()
    : selection_dialog_(
          &main_window_, [this] { main_window_.SetUpFromSettings(); },
          [this] { main_window_.ClosingSequence(); }) {
  // The program ends only through its own exits, which close the main window. Qt would also end
  // it when the last visible window closes: a message box answered while the main window is
  // hidden in the tray, or hidden by an operation.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  platform::ui::RunGuarded([this] { selection_dialog_.Create(); });
  credits_window_.emplace();
  BusySignalGroup& busy = main_window_.BusySignal();
  cadence_editor_.emplace(busy.MinToneEdit(), busy.MaxToneEdit(), busy.MinPauseEdit(),
                          busy.MaxPauseEdit());
  main_window_.SetSelectionDialog(&selection_dialog_, [this] { selection_dialog_.Show(); });
  main_window_.SetCadenceEditor([this] { cadence_editor_->Open(); });
}

void Program::Show() { main_window_.show(); }

}  // namespace tuner
