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
    // Every page built, as once the window is on screen.
    form->BuildAllPages();
  }

  tuner::CommandSession& Session() { return form->Session(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The event log, which the window never shows; made with its first line.
  QString EventLog() const {
    const auto* log = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    return log ? log->toPlainText() : QString();
  }
  // What the read's parser makes of `buffer`, as the dispatcher runs it.
  void Feed(tuner::request::Kind kind, const QByteArray& buffer) {
    Session().SetRequestKind(kind);
    Session().OnReceived(buffer);
    platform::ui::RunGuarded(boxes, [&] { Session().OnTransmitEmpty(); });
  }

  // The request after a parse of `buffer` begun as `pending`: a completed read (`taken`) ends it
  // and empties the buffer; anything else leaves buffer and kind for later. `error` is the one
  // box shown, or none.
  void CheckParsed(bool taken, tuner::request::Kind pending, const QByteArray& buffer,
                   const QString& error) {
    QCOMPARE(boxes.Errors(), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(Session().RequestKind(), taken ? tuner::request::kNone : pending);
    QCOMPARE(Session().Buffer(), taken ? QByteArray() : buffer);
  }
  // After a read against the modem: done, no request pending and no box; or, when the modem's
  // answer is refused with `error`, every box shows it (each later transmit-empty event may run
  // the parser again on the same buffer) and the read of `kind` stays pending.
  void CheckRead(tuner::request::Kind kind, const QString& error, int timeout_ms) {
    if (error.isEmpty()) {
      QCOMPARE(Session().RequestKind(), tuner::request::kNone);
      QVERIFY(boxes.boxes.isEmpty());
      return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.Errors().isEmpty(), timeout_ms);
    for (const QString& shown : boxes.Errors()) QCOMPARE(shown, error);
    QCOMPARE(Session().RequestKind(), kind);
  }

  std::unique_ptr<ModemSim> modem;
  TempHive hive;
  RecordingDesktop desktop;
  RecordingBoxes& boxes = desktop.boxes;
  std::unique_ptr<tuner::MainWindow> form =
      std::make_unique<tuner::MainWindow>(desktop.Services(), true, NoMachinePorts());
};

}  // namespace test_support
