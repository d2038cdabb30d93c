#include "installer/installer_windows.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, installer::kApplicationTitle);
  installer::InstallerWindows windows;
  windows.wizard.show();
  return app.exec();
}
