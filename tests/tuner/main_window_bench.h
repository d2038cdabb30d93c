// The main window as the setting groups' tests drive it: a hive of its own with a modem chosen
// on COM3, the boxes recorded, and the simulated modem on COM3 when a case passes its arguments.
#pragma once

#include <QPlainTextEdit>
#include <QtTest>
#include <memory>
#include <optional>

#include "platform/ui/guard.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/main_window.h"

namespace test_support {

struct MainWindowBench {
  // With `version`, the store also holds a KTRV2 modem of that firmware, which the gating opens.
  explicit MainWindowBench(std::optional<QStringList> modem_args = std::nullopt,
                           const QByteArray& version = {})
      : modem(modem_args ? std::make_unique<ModemSim>(*modem_args) : nullptr),
        hive(ModemHive(modem ? modem->DevicePath() : QString(),
                       version.isEmpty()
                           ? QByteArray()
                           : "\"modem\"=\"KTRV2\"\n\"version\"=\"" + version + "\"\n")) {
    form->show();
  }

  tuner::CommandSession& Session() { return form->Session(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The event log, which the window never shows.
  QString EventLog() const {
    return form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
  }
  // What the read's parser makes of `buffer`, as the dispatcher runs it.
  void Feed(tuner::request::Kind kind, const QByteArray& buffer) {
    Session().SetRequestKind(kind);
    Session().OnReceived(buffer);
    platform::ui::RunGuarded(boxes, [&] { Session().OnTransmitEmpty(); });
  }

  std::unique_ptr<ModemSim> modem;
  TempHive hive;
  RecordingDesktop desktop;
  RecordingBoxes& boxes = desktop.boxes;
  std::unique_ptr<tuner::MainWindow> form =
      std::make_unique<tuner::MainWindow>(desktop.Services(), true, NoMachinePorts());
};

}  // namespace test_support
