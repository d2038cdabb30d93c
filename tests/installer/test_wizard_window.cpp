#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "installer/window_look.h"
#include "tests/installer/firmware_fixture.h"
#include "tests/installer/installer_rig.h"
#include "tests/support/stand_in_programs.h"
#include "tests/support/symbolic_link.h"
#include "tests/support/windows_program.h"

using installer::WizardWindow;
using installer_test::Button;
using installer_test::Control;
using installer_test::InstallerRig;

namespace {

// A distribution folder whose firmware folder holds a Qirel image, so a preparation succeeds.
void MakeDistribution(const QString& root) {
  QDir(root).mkpath(QStringLiteral("firmware"));
  installer_test::WriteFile(root + QStringLiteral("/firmware/qe_beta35.bin"), "image");
}

// The step buttons that are enabled and the step markers that are green, by number: "14".
QString Enabled(const WizardWindow& wizard) {
  QString out;
  for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
    if (Button(wizard, name)->isEnabled()) out += QLatin1Char(name[6]);
  return out;
}

QString Green(const WizardWindow& wizard) {
  QString out;
  for (const char* name : {"RxLabel1", "RxLabel2", "RxLabel3", "RxLabel4"})
    if (Control<installer::StepMarker>(&wizard, name)->Done()) out += QLatin1Char(name[7]);
  return out;
}

}  // namespace

class TestWizardWindow : public QObject {
  Q_OBJECT
 private slots:
  void Layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::newRow("Label1")
        << "Label1"
        << "Обновление микропрограммы для модемов Zentrik KTRV-2/Dashrel@56k Ext" << QPoint(16, 8)
        << 386 << 11;
    QTest::newRow("Label2") << "Label2"
                            << "Пожалуйста выполните последовательно все пункты установки."
                            << QPoint(48, 32) << 330 << 11;
    QTest::newRow("RxLabel1") << "RxLabel1"
                              << "1." << QPoint(8, 48) << 0 << 33;
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "Лицензионное соглашение" << QPoint(48, 56) << 345 << 16;
    QTest::newRow("RxLabel2") << "RxLabel2"
                              << "2." << QPoint(8, 88) << 0 << 33;
    QTest::newRow("BitBtn2") << "BitBtn2"
                             << "Выбор микропрограммы" << QPoint(48, 96) << 345 << 16;
    QTest::newRow("RxLabel3") << "RxLabel3"
                              << "3." << QPoint(8, 128) << 0 << 33;
    QTest::newRow("BitBtn3") << "BitBtn3"
                             << "Установка микропрограммы" << QPoint(48, 136) << 345 << 16;
    QTest::newRow("RxLabel4") << "RxLabel4"
                              << "4." << QPoint(8, 168) << 0 << 33;
    QTest::newRow("BitBtn4") << "BitBtn4"
                             << "Установка утилиты VYRO 5.20" << QPoint(48, 176) << 345 << 16;
  }
  void Layout() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QPoint, position);
    QFETCH(int, width);
    QFETCH(int, pixels);
    InstallerRig rig;
    QCOMPARE(rig.wizard.windowTitle(), QStringLiteral("Установка микропрограммы"));
    const QWidget* widget = Control(&rig.wizard, name);
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QPushButton*>(widget);
    QCOMPARE(label ? label->text() : button->text(), text);
    QCOMPARE(widget->pos(), position);
    QVERIFY(widget->width() >= width);
    if (button) QCOMPARE(widget->size(), QSize(width, 25));
    QCOMPARE(widget->font().pixelSize(), pixels);
    // Captions fit: nothing is cut off.
    QVERIFY(widget->width() >= widget->sizeHint().width() || button);
    QVERIFY(widget->geometry().right() < rig.wizard.width());
  }

  void States_data() {
    QTest::addColumn<int>("steps_done");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("green");
    QTest::newRow("start") << 0 << "14"
                           << "4";
    QTest::newRow("licence accepted") << 1 << "124"
                                      << "14";
    QTest::newRow("preparation succeeded") << 2 << "1234"
                                           << "124";
    QTest::newRow("step 3 pressed") << 3 << "1234"
                                    << "1234";
  }
  void States() {
    QFETCH(int, steps_done);
    QFETCH(QString, enabled);
    QFETCH(QString, green);
    QTemporaryDir root;
    MakeDistribution(root.path());
    InstallerRig rig(root.path());
    if (steps_done >= 1) rig.AcceptLicence();
    if (steps_done >= 2) {
      Button(rig.wizard, "BitBtn2")->click();
      QVERIFY(rig.firmware_choice.isVisible());
      Control<QCheckBox>(&rig.firmware_choice, "CheckBox1")->setChecked(true);
      Button(rig.firmware_choice, "BitBtn3")->click();
      QCOMPARE(rig.boxes.Errors(), QStringList());
    }
    if (steps_done >= 3) Button(rig.wizard, "BitBtn3")->click();
    QCOMPARE(Enabled(rig.wizard), enabled);
    QCOMPARE(Green(rig.wizard), green);
    // A disabled step button does nothing.
    Button(rig.wizard, "BitBtn2")->click();
    QCOMPARE(rig.firmware_choice.isVisible(), enabled.contains('2'));
  }

  // The distribution folder's name is used as it stands: a backslash in it is a character.
  void Step3StartsTheUtilityInTheFirmwareFolder_data() {
    QTest::addColumn<QString>("folder_name");
    QTest::addColumn<bool>("firmware_folder");
    QTest::addColumn<QString>("opened");
    QTest::newRow("firmware folder present") << "dist" << true << "/firmware/FlashCom32.exe";
    QTest::newRow("no firmware folder: directory unchanged")
        << "dist" << false << "/FlashCom32.exe";
    QTest::newRow("backslash in the folder's name")
        << "dist\\one" << true << "/firmware/FlashCom32.exe";
  }
  void Step3StartsTheUtilityInTheFirmwareFolder() {
    QFETCH(QString, folder_name);
    QFETCH(bool, firmware_folder);
    QFETCH(QString, opened);
    QTemporaryDir parent;
    const QString root = parent.filePath(folder_name);
    QVERIFY(QDir().mkpath(root));
    if (firmware_folder) MakeDistribution(root);
    // As the program hands it to the windows: the path a program started there sees.
    const QString folder = QFileInfo(root).canonicalFilePath();
    const QString before = QDir::currentPath();
    InstallerRig rig(folder);
    Button(rig.wizard, "BitBtn3")->setEnabled(true);
    Button(rig.wizard, "BitBtn3")->click();
    QCOMPARE(rig.opener.opened, QStringList{folder + opened});
    // Where the started program runs; the installer's own directory stays as it was.
    QCOMPARE(rig.opener.directories, QStringList{firmware_folder ? folder + "/firmware" : folder});
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(Control<installer::StepMarker>(&rig.wizard, "RxLabel3")->Done());
  }

  // Step 3 with the system's opener and a stand-in for wine on the PATH that records how it was
  // started. The utility runs under wine, once a press, in the firmware folder; without wine, or
  // with an .exe that is no program, nothing starts and one box says why; and where Wine's
  // prefix has no COM link to a stable device, one box a run names dial --wine-port.
  void Step3UnderWine_data() {
    QTest::addColumn<bool>("wine");
    QTest::addColumn<bool>("program");      // FlashCom32.exe a Windows program
    QTest::addColumn<QString>("com_link");  // com3's target in the prefix; empty: none
    QTest::addColumn<int>("starts");        // wine's, over two presses
    QTest::addColumn<QStringList>("said");  // a part of each box, over two presses
    const QString by_id =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
    QTest::newRow("under wine, the modem's COM link made")
        << true << true << by_id << 2 << QStringList();
    QTest::newRow("under wine, only Wine's own links: the hint once")
        << true << true << "/dev/ttyS2" << 2 << QStringList{"dial --wine-port"};
    QTest::newRow("no wine: the way to install it, at each press")
        << false << true << by_id << 0
        << QStringList{"sudo apt install wine", "sudo apt install wine"};
    QTest::newRow("an .exe that is no program")
        << true << false << by_id << 0
        << QStringList{"не программа для Windows", "не программа для Windows"};
  }
  void Step3UnderWine() {
    QFETCH(bool, wine);
    QFETCH(bool, program);
    QFETCH(QString, com_link);
    QFETCH(int, starts);
    QFETCH(QStringList, said);
    QTemporaryDir root;
    MakeDistribution(root.path());
    const QString firmware = QFileInfo(root.filePath("firmware")).canonicalFilePath();
    installer_test::WriteFile(firmware + "/FlashCom32.exe",
                              program ? test_support::WindowsProgramBytes() : "MZ, but no more");
    const QString prefix = root.filePath(QStringLiteral("wine"));
    QVERIFY(QDir().mkpath(prefix + "/dosdevices"));
    QVERIFY(test_support::MakeLink(com_link, prefix + "/dosdevices/com3"));
    const QByteArray previous_prefix = qgetenv("WINEPREFIX");
    qputenv("WINEPREFIX", QFile::encodeName(prefix));
    test_support::StandInPrograms programs(wine ? QStringList{"wine", "xdg-open"}
                                                : QStringList{"xdg-open"});

    InstallerRig rig(root.path());
    rig.opener.for_real = true;
    Button(rig.wizard, "BitBtn3")->setEnabled(true);
    Button(rig.wizard, "BitBtn3")->click();
    Button(rig.wizard, "BitBtn3")->click();
    qputenv("WINEPREFIX", previous_prefix);

    QVERIFY(Control<installer::StepMarker>(&rig.wizard, "RxLabel3")->Done());
    const QStringList messages = rig.boxes.Messages();
    QCOMPARE(messages.size(), said.size());
    for (int i = 0; i < said.size(); ++i)
      QVERIFY2(messages[i].contains(said[i]), qPrintable(messages[i]));
    if (starts == 0) QTest::qWait(300);  // time enough for a start that should not happen
    QTRY_COMPARE(programs.Calls(QStringLiteral("wine")).size(), starts);
    for (const auto& call : programs.Calls(QStringLiteral("wine"))) {
      QCOMPARE(call.directory, firmware);
      QCOMPARE(call.arguments, QStringList{firmware + "/FlashCom32.exe"});
    }
    QVERIFY(programs.Calls(QStringLiteral("xdg-open")).isEmpty());
  }

  // Step 4's setup program is the tuner for Windows: without Wine the box says that the tuner is
  // installed already.
  void Step4WithoutWineNamesTheTuner() {
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("vyro")));
    installer_test::WriteFile(root.filePath("vyro/setup.exe"), test_support::WindowsProgramBytes());
    test_support::StandInPrograms programs({QStringLiteral("xdg-open")});
    InstallerRig rig(root.path());
    rig.opener.for_real = true;
    Button(rig.wizard, "BitBtn4")->click();
    QCOMPARE(rig.boxes.Messages().size(), 1);
    QVERIFY2(rig.boxes.Messages()[0].contains(QStringLiteral("программа dial")),
             qPrintable(rig.boxes.Messages()[0]));
  }

  void Step4StartsTheSetupProgram_data() {
    QTest::addColumn<QString>("folder_name");
    QTest::newRow("plain folder name") << "dist";
    QTest::newRow("backslash in the folder's name") << "dist\\one";
  }
  void Step4StartsTheSetupProgram() {
    QFETCH(QString, folder_name);
    QTemporaryDir parent;
    const QString root = parent.filePath(folder_name);
    QVERIFY(QDir().mkpath(root));
    InstallerRig rig(root);
    Button(rig.wizard, "BitBtn4")->click();
    Button(rig.wizard, "BitBtn4")->click();
    const QString setup = root + "/vyro/setup.exe";
    QCOMPARE(rig.opener.opened, (QStringList{setup, setup}));
    QCOMPARE(Green(rig.wizard), QStringLiteral("4"));
  }

  // Enter presses the focused step button, as in a dialog of the desktop.
  void EnterPressesTheFocusedStep() {
    InstallerRig rig;
    rig.wizard.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig.wizard));
    Button(rig.wizard, "BitBtn1")->setFocus();
    QTest::keyClick(Button(rig.wizard, "BitBtn1"), Qt::Key_Return);
    QVERIFY(rig.licence.isVisible());
  }

  // The licence and firmware choice windows are the wizard's tool windows: closing the wizard
  // ends the program even while one of them is shown.
  void ClosingTheWizardEndsTheRun() {
    InstallerRig rig;
    rig.wizard.show();
    Button(rig.wizard, "BitBtn1")->click();
    QVERIFY(rig.licence.isVisible());
    bool timed_out = false;
    QTimer::singleShot(0, &rig.wizard, [&] { rig.wizard.close(); });
    QTimer::singleShot(10000, qApp, [&] {
      timed_out = true;
      qApp->exit(1);
    });
    QCOMPARE(qApp->exec(), 0);
    QVERIFY(!timed_out);
  }
};

QTEST_MAIN(TestWizardWindow)
#include "test_wizard_window.moc"
