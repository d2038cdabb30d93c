// The tuner as the program creates it, for the tests that look at its windows: on a temporary
// hive in which a modem is chosen and identified (so every group is enabled and no window is
// disabled), seeing none of the machine's serial ports, with boxes and shell requests recorded.
#pragma once

#include <QWidget>
#include <memory>

#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/program.h"
#include "tuner/core/store/settings_store.h"

namespace tuner_test {

class ProgramRig {
 public:
  ProgramRig() {
    tuner::WriteSetting(tuner::kPath, QStringLiteral("\\x\\0000"));
    tuner::WriteSetting(tuner::kPort, QStringLiteral("1"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("11b"));
    program = std::make_unique<tuner::Program>(desktop.Services(), test_support::NoMachinePorts());
  }

  // A window of the program by the object name it was built with.
  QWidget* Window(const QString& name) const {
    for (QWidget* window :
         {static_cast<QWidget*>(&program->Main()),
          static_cast<QWidget*>(&program->SelectionDialog()),
          static_cast<QWidget*>(&program->Credits()), static_cast<QWidget*>(&program->Editor())})
      if (window->objectName() == name) return window;
    qFatal("no window named %s", qPrintable(name));
  }

  // In this order, so that the program goes first and the hive last.
  test_support::TempHive hive;
  test_support::RecordingDesktop desktop;
  test_support::RecordingBoxes& boxes = desktop.boxes;
  test_support::RecordingOpener& opener = desktop.opener;
  std::unique_ptr<tuner::Program> program;
};

}  // namespace tuner_test
