// The installer's three windows with a hand-driven licence timer and recorded boxes and shell
// starts, for the window tests.
#pragma once

#include <QDir>
#include <memory>

#include "installer/installer_windows.h"
#include "platform/ui/application.h"
#include "tests/installer/manual_one_shot_timer.h"
#include "tests/support/controls.h"
#include "tests/support/recording_desktop.h"

namespace installer_test {

using test_support::Control;

// A button of `window`, by the object name it was built with.
inline QPushButton* Button(const QWidget& window, const char* name) {
  return Control<QPushButton>(&window, QLatin1String(name));
}

class InstallerRig {
 public:
  // The windows work in the distribution `folder`.
  explicit InstallerRig(const QString& folder = QDir::currentPath(),
                        installer::FileSystem& files = installer::RealFileSystem())
      : InstallerRig(folder, std::make_unique<ManualOneShotTimer>(), files) {}

  // Before the windows, which keep it.
  test_support::RecordingDesktop desktop;
  test_support::RecordingBoxes& boxes = desktop.boxes;
  test_support::RecordingOpener& opener = desktop.opener;
  ManualOneShotTimer& clock;
  installer::InstallerWindows windows;
  installer::WizardWindow& wizard = windows.wizard;
  installer::LicenceWindow& licence = windows.licence;
  installer::FirmwareChoiceWindow& firmware_choice = windows.firmware_choice;
  // Step 1, the full acceptance delay, then the accept button.
  void AcceptLicence() {
    Button(wizard, "BitBtn1")->click();
    clock.Advance(installer::kAcceptanceDelayMs);
    Button(licence, "BitBtn1")->click();
  }

 private:
  InstallerRig(const QString& folder, std::unique_ptr<ManualOneShotTimer> timer,
               installer::FileSystem& files)
      : clock(*timer), windows(desktop.Services(), folder, std::move(timer), files) {
    platform::ui::SetApplicationTitle(installer::kApplicationTitle);
  }
};

}  // namespace installer_test
