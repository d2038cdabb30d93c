#include "installer/installer_windows.h"

namespace installer {

InstallerWindows::InstallerWindows(std::unique_ptr<IntervalTimer> licence_timer, FileSystem& files)
    : form2(form1, std::move(licence_timer)), form3(form1, files) {
  form1.Attach(&form2, &form3);
}

}  // namespace installer
