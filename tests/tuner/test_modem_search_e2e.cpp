// From a modem plugged in to a modem tuned, with no file edited by hand: the first start offers
// the search, the search installs the simulated modem, the dialog chooses it with its port, Save
// and a restart take it up, and identification works on it. Only the port map entry of the
// pseudo-terminal is written by the test, as a user's own entry would be.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/ui/message_boxes.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tuner/app/program.h"
#include "tuner/core/command_session.h"
#include "tuner/core/modem_class.h"
#include "tuner/core/settings_store.h"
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
    platform::ui::RecordingBoxes boxes;
    boxes.answer_yes = true;
    const platform::ui::ScopedBoxes scoped(boxes);

    auto first = std::make_unique<tuner::Program>();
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
    tuner::Program second;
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
    platform::ui::RecordingBoxes boxes;
    const platform::ui::ScopedBoxes scoped(boxes);
    tuner::Program program;
    QCOMPARE(boxes.Questions(), QStringList{tuner::kSearchQuestion});
    QCOMPARE(Control<QComboBox>(&program.SelectionDialog(), "ComboBox1")->count(), 0);
    QTest::qWait(200);
    QCOMPARE(modem.Transcript(), QByteArray());
  }
};

QTEST_MAIN(TestModemSearchE2e)
#include "test_modem_search_e2e.moc"
