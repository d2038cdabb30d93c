#include "tuner/app/program.h"

#include <QGuiApplication>

#include "platform/devices/port_map.h"
#include "platform/devices/serial_ports.h"
#include "platform/ui/guard.h"
#include "platform/ui/on_screen.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {
namespace {

// One box for a store that cannot be read or parsed; nothing else at start reads it then.
bool CheckStore(platform::ui::MessageBoxes& boxes) {
  const std::optional<QString> problem = StoreProblem();
  if (problem) boxes.ShowError(*problem);
  return !problem;
}

}  // namespace

Program::Program(const platform::ui::Desktop& desktop, platform::devices::PortScan scan)
    : desktop_(desktop),
      scan_(std::move(scan)),
      store_readable_(CheckStore(desktop_.boxes)),
      main_window_(desktop_, store_readable_, scan_),
      // A saved choice may name another modem or port: the dialers follow before the end.
      selection_dialog_(
          &main_window_, desktop_.boxes, [this] { main_window_.SetUpFromSettings(); },
          [this] {
            main_window_.KeepDialersInStep();
            main_window_.ClosingSequence();
          },
          scan_) {
  // The program ends only through its own exits, which close the main window. Qt would also end
  // it when the last visible window closes: a message box answered while the main window is
  // hidden in the tray, or hidden by an operation.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  platform::ui::RunGuarded(desktop_.boxes, [this] { selection_dialog_.Create(store_readable_); });
  main_window_.SetSelectionDialog(&selection_dialog_, [this] { selection_dialog_.Show(); });
  main_window_.SetCadenceEditor([this] { Editor().Open(); });
}

CreditsWindow& Program::Credits() {
  if (!credits_window_) credits_window_.emplace();
  return *credits_window_;
}

CadenceEditor& Program::Editor() {
  if (!cadence_editor_) {
    BusySignalGroup& busy = main_window_.BusySignal();
    cadence_editor_.emplace(busy.MinToneEdit(), busy.MaxToneEdit(), busy.MinPauseEdit(),
                            busy.MaxPauseEdit(), desktop_.boxes);
  }
  return *cadence_editor_;
}

void Program::Show() {
  main_window_.show();
  // The dialog was shown first, so a desktop that stacks by the order of showing would put the
  // main window over it, and one that places by the transient parent (Wayland) did not have it.
  selection_dialog_.StayOverMainWindow();
  platform::ui::WhenOnScreen({&main_window_}, &main_window_, [this] { AfterFirstWindow(); });
}

void Program::AfterFirstWindow() {
  // The system keeps the port map on Windows; here it is brought up to date at every start, off
  // the way to the first window, as no operation needs it before the user acts.
  const std::vector<platform::devices::SerialPort> ports = scan_();
  if (store_readable_)
    platform::ui::RunGuarded(desktop_.boxes, [&ports] { platform::devices::UpdatePortMap(ports); });
  platform::ui::RunGuarded(desktop_.boxes, [&] { selection_dialog_.ShowPortToolTips(ports); });
  selection_dialog_.OfferSearchIfNoModem(OfferPlace::kFirstStart);
}

}  // namespace tuner
