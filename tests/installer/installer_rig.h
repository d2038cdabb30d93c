// The installer's three windows with a hand-driven licence timer and recorded boxes and shell
// starts, for the window tests.
#pragma once

#include <memory>

#include "installer/installer_windows.h"
#include "platform/shell/shell.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"

namespace installer_test {

class InstallerRig {
 public:
  explicit InstallerRig(installer::FileSystem& files = installer::RealFileSystem())
      : InstallerRig(std::make_unique<installer::ManualIntervalTimer>(), files) {}

  installer::ManualIntervalTimer& clock;
  installer::InstallerWindows windows;
  installer::TForm1& form1 = windows.form1;
  installer::TForm2& form2 = windows.form2;
  installer::TForm3& form3 = windows.form3;
  platform::ui::RecordingBoxes boxes;
  platform::shell::RecordingOpener opener;

  // Step 1, the full acceptance delay, then the accept button.
  void AcceptLicence() {
    form1.BitBtn1->click();
    clock.Advance(installer::kAcceptanceDelayMs);
    form2.BitBtn1->click();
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
