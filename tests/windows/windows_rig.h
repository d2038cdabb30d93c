// The windows of both programs as each program creates them, for the checks that every window
// passes whichever program it belongs to. A program is created when a test first asks for one of
// its windows; the tuner identified with every group enabled, so that no control hides behind a
// disabled look.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/ui/application.h"
#include "tests/installer/installer_rig.h"
#include "tests/tuner/program_rig.h"

namespace windows_test {

class WindowsRig {
 public:
  tuner_test::ProgramRig& Tuner() {
    if (!tuner_) {
      platform::ui::SetApplicationTitle(QStringLiteral("VYRO"));
      tuner_ = std::make_unique<tuner_test::ProgramRig>();
    }
    return *tuner_;
  }
  installer_test::InstallerRig& Installer() {
    if (!installer_) installer_ = std::make_unique<installer_test::InstallerRig>();
    return *installer_;
  }

  // The window of `program` ("tuner" or "installer") by the object name it was built with.
  QWidget* Window(const QString& program, const QString& name) {
    if (program == u"tuner") return Tuner().Window(name);
    installer_test::InstallerRig& installer = Installer();
    for (QWidget* window :
         {static_cast<QWidget*>(&installer.wizard), static_cast<QWidget*>(&installer.licence),
          static_cast<QWidget*>(&installer.firmware_choice)})
      if (window->objectName() == name) return window;
    qFatal("no installer window named %s", qPrintable(name));
  }

 private:
  std::unique_ptr<tuner_test::ProgramRig> tuner_;
  std::unique_ptr<installer_test::InstallerRig> installer_;
};

}  // namespace windows_test
