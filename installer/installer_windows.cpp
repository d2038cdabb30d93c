#include "installer/installer_windows.h"

namespace installer {

InstallerWindows::InstallerWindows(std::unique_ptr<IntervalTimer> licence_timer, FileSystem& files)
    : licence(wizard, std::move(licence_timer)), firmware_choice(wizard, files) {
  wizard.Attach(&licence, &firmware_choice);
}

}  // namespace installer
