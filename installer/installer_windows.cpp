/*
 * Constructs the wizard first, since the other two windows are built with it, then gives it their
 * addresses through Attach.
 */
#include "installer/installer_windows.h"

namespace installer {

InstallerWindows::InstallerWindows(const platform::ui::Desktop& desktop, const QString& folder,
                                   std::unique_ptr<OneShotTimer> licence_timer, FileSystem& files)
    : wizard(desktop, folder),
      licence(wizard, desktop.boxes, std::move(licence_timer)),
      firmware_choice(wizard, desktop, folder, files) {
  wizard.Attach(&licence, &firmware_choice);
}

}  // namespace installer
