// The installer's three windows, created in the order the program has always used: wizard,
// licence, firmware choice. The wizard is shown by the caller; the other two start hidden.
#pragma once

#include <memory>

#include "installer/firmware/byte_files.h"
#include "installer/firmware_choice_window.h"
#include "installer/licence_window.h"
#include "installer/one_shot_timer.h"
#include "installer/wizard_window.h"

namespace installer {

class InstallerWindows {
 public:
  // `desktop`: what the windows ask of the desktop; `folder`: the distribution they work in
  // (WorkingFolder). Null `licence_timer` means real time; `files` is where the preparation
  // works.
  InstallerWindows(const platform::ui::Desktop& desktop, const QString& folder,
                   std::unique_ptr<OneShotTimer> licence_timer = nullptr,
                   FileSystem& files = RealFileSystem());

  WizardWindow wizard;
  LicenceWindow licence;
  FirmwareChoiceWindow firmware_choice;
};

}  // namespace installer
