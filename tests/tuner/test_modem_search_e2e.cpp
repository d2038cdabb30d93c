// ctest label: e2e
// From a modem plugged in to a modem tuned, with no file edited by hand: the first start offers
// the search, the search installs the simulated modem, the dialog chooses it with its port, Save
// and a restart take it up, and identification works on it. Only the port map entry of the
// pseudo-terminal is written by the test, as a user's own entry would be.
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/ui/page_control.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/program.h"
#include "tuner/core/modems/modem_class.h"
#include "tuner/core/session/command_session.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/selection/modem_search_offer.h"

using test_support::Control;

namespace {

constexpr int kTimeoutMs = 10000;
constexpr int kCom = 2;

}  // namespace

class TestModemSearchE2e : public QObject {
  Q_OBJECT

 private slots:
  void FirstStartFindsChoosesAndIdentifiesTheModem() {
    test_support::ModemSim modem({"--keep-running"});
    QVERIFY(modem.Started());
    // COM5: an adapter that was unplugged since it was entered.
    test_support::TempHive hive(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
        "\"" +
        modem.DevicePath().toUtf8() +
        "\"=\"COM2\"\n"
        "\"/dev/serial/by-id/usb-gone-if00-port0\"=\"COM5\"\n\n");
    test_support::RecordingDesktop desktop;
    test_support::RecordingBoxes& boxes = desktop.boxes;
    boxes.answer_yes = true;

    auto first =
        std::make_unique<tuner::Program>(desktop.Services(), test_support::NoMachinePorts());
    first->Show();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Messages().size(), 1, kTimeoutMs);
    QCOMPARE(boxes.Questions(), QStringList{tuner::kSearchQuestion});
    QVERIFY2(boxes.Messages().value(0).startsWith(
                 QStringLiteral("Установлен модем Zentrik KTRV2 на COM2")),
             qPrintable(boxes.Messages().join('\n')));
    tuner::ModemSelectionDialog& dialog = first->SelectionDialog();
    QVERIFY(dialog.isVisible());
    auto* modems = Control<QComboBox>(&dialog, "ComboBox1");
    auto* ports = Control<QComboBox>(&dialog, "ComboBox2");
    QCOMPARE(modems->count(), 1);
    QCOMPARE(modems->currentText(), QStringLiteral("Zentrik KTRV2"));
    QCOMPARE(ports->currentText(), QStringLiteral("COM2"));
    QVERIFY2(ports->itemData(kCom - 1, Qt::ToolTipRole).toString().contains(modem.DevicePath()),
             qPrintable(ports->itemData(kCom - 1, Qt::ToolTipRole).toString()));
    QCOMPARE(ports->itemData(4, Qt::ToolTipRole).toString(),
             QStringLiteral("/dev/serial/by-id/usb-gone-if00-port0 — нет устройства"));

    Control<QComboBox>(&dialog, "ComboBox3")->setCurrentIndex(1);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Button1"), Qt::LeftButton);
    QCOMPARE(tuner::ReadSetting(tuner::kPath),
             tuner::InstanceKeyPath(tuner::ModemClassKey("Windows NT"), 0));
    QCOMPARE(tuner::ReadSetting(tuner::kPort), QStringLiteral("2"));
    first.reset();

    // The restart: the choice is taken up, nothing is asked again.
    boxes.boxes.clear();
    tuner::Program second(desktop.Services(), test_support::NoMachinePorts());
    QVERIFY(!second.SelectionDialog().isVisible());
    QVERIFY(boxes.Questions().isEmpty());
    tuner::MainWindow& main = second.Main();
    main.show();
    Control<platform::ui::PageControl>(&main, "PageControl1")->setCurrentIndex(4);
    QTest::mouseClick(Control<QToolButton>(&main, "SpeedButton6"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return main.Session().RequestKind() == tuner::request::kNone; },
                            kTimeoutMs));
    QCOMPARE(tuner::ReadSetting(tuner::kModem), QStringLiteral("KTRV2"));
    QCOMPARE(tuner::ReadSetting(tuner::kVersion), QStringLiteral("33a"));
    QVERIFY(boxes.Errors().isEmpty());
  }

  // Declined, the search sends nothing: a port may hold a device that "AT" would disturb.
  void DeclinedSearchSendsNothing() {
    test_support::ModemSim modem({"--keep-running"});
    QVERIFY(modem.Started());
    test_support::TempHive hive("REGEDIT4\n\n" +
                                test_support::HiveMappingCom(kCom, modem.DevicePath()));
    test_support::RecordingDesktop desktop;
    test_support::RecordingBoxes& boxes = desktop.boxes;
    tuner::Program program(desktop.Services(), test_support::NoMachinePorts());
    program.Show();
    QTRY_COMPARE(boxes.Questions(), QStringList{tuner::kSearchQuestion});
    QCOMPARE(Control<QComboBox>(&program.SelectionDialog(), "ComboBox1")->count(), 0);
    QTest::qWait(200);
    QCOMPARE(modem.Transcript(), QByteArray());
  }

  // Cancelled once the modem has answered and while a silent port is still being asked: the
  // asking stops at once (the silent port is left unfinished, not waited out), nothing is
  // installed, and the summary says what had answered.
  void CancelledSearchInstallsNothing() {
    test_support::ModemSim modem({"--keep-running"});
    test_support::ModemSim silent({"--no-answer"});
    QVERIFY(modem.Started() && silent.Started());
    test_support::TempHive hive("REGEDIT4\n\n" +
                                test_support::HiveMappingCom(1, modem.DevicePath()) +
                                test_support::HiveMappingCom(2, silent.DevicePath()));
    test_support::RecordingDesktop desktop;
    test_support::RecordingBoxes& boxes = desktop.boxes;
    boxes.answer_yes = true;
    tuner::Program program(desktop.Services(), test_support::NoMachinePorts());
    program.Show();
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(progress = program.SelectionDialog().findChild<QProgressDialog*>(
                                 QStringLiteral("SearchProgress")),
                             kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(progress->value(), 1, kTimeoutMs);
    QVERIFY2(progress->labelText().contains(QStringLiteral("COM2")),
             qPrintable(progress->labelText()));
    const QByteArray before = hive.Read();
    QTest::mouseClick(Control<QPushButton>(progress, QString()), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(boxes.Messages().size(), 1, kTimeoutMs);
    const QString summary = boxes.Messages().front();
    QVERIFY2(summary.startsWith(QStringLiteral("Поиск отменён, модемы не установлены.\n"
                                               "До отмены ответил модем Zentrik KTRV2 на COM1")),
             qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Не опрошены до конца: COM2.")), qPrintable(summary));
    QVERIFY(boxes.Errors().isEmpty());
    QCOMPARE(hive.Read(), before);
    QCOMPARE(Control<QComboBox>(&program.SelectionDialog(), "ComboBox1")->count(), 0);
  }
};

QTEST_MAIN(TestModemSearchE2e)
#include "test_modem_search_e2e.moc"
