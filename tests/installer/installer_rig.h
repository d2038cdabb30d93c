// The installer's three windows with a hand-driven licence timer and recorded boxes and shell
// starts, for the window tests.
#pragma once

#include <memory>

#include "installer/installer_windows.h"
#include "platform/shell/shell.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/controls.h"

namespace installer_test {

using test_support::Control;

// A button of `window`, by the object name it was built with.
inline QPushButton* Button(const QWidget& window, const char* name) {
  return Control<QPushButton>(&window, QLatin1String(name));
}

class InstallerRig {
 public:
  explicit InstallerRig(installer::FileSystem& files = installer::RealFileSystem())
      : InstallerRig(std::make_unique<installer::ManualIntervalTimer>(), files) {}

  installer::ManualIntervalTimer& clock;
  installer::InstallerWindows windows;
  installer::WizardWindow& wizard = windows.wizard;
  installer::LicenceWindow& licence = windows.licence;
  installer::FirmwareChoiceWindow& firmware_choice = windows.firmware_choice;
  platform::ui::RecordingBoxes boxes;
  platform::shell::RecordingOpener opener;

  // Step 1, the full acceptance delay, then the accept button.
  void AcceptLicence() {
    Button(wizard, "BitBtn1")->click();
    clock.Advance(installer::kAcceptanceDelayMs);
    Button(licence, "BitBtn1")->click();
  }

 private:
  InstallerRig(std::unique_ptr<installer::ManualIntervalTimer> timer, installer::FileSystem& files)
      : clock(*timer), windows(std::move(timer), files) {
    platform::ui::SetApplicationTitle(installer::kApplicationTitle);
  }

  platform::ui::ScopedBoxes scoped_boxes_{boxes};
  platform::shell::ScopedOpener scoped_opener_{opener};
};

}  // namespace installer_test
