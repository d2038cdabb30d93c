// dial's command line, run as the program itself: no display is given to it, so opening a window
// would fail. The ports come from a fake device tree that the child process inherits.
#include <QDir>
#include <QProcess>
#include <QtTest>

#include "tests/support/fake_device_tree.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tuner/app/command_line.h"

namespace {

const QString kById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
const QString kByPath = QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0");
const QString kGone = QStringLiteral("/dev/serial/by-id/usb-Prolific_PL2303-if00-port0");

struct Run {
  int status = -1;
  QString out;
  QString err;
};

Run Dial(const QStringList& arguments) {
  QProcess dial;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  dial.setProcessEnvironment(environment);
  dial.start(QStringLiteral(DIAL_PATH), arguments);
  if (!dial.waitForFinished(15000)) dial.kill();
  return {dial.exitStatus() == QProcess::NormalExit ? dial.exitCode() : -1,
          QString::fromUtf8(dial.readAllStandardOutput()),
          QString::fromUtf8(dial.readAllStandardError())};
}

QByteArray Quoted(const QString& text) { return '"' + text.toUtf8() + '"'; }

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { qunsetenv("VYRO_TRACE"); }

  // The trace file comes from --trace, else from VYRO_TRACE; the option wins.
  void TracePath_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environment");  // VYRO_TRACE; empty: unset
    QTest::addColumn<QString>("trace_path");

    QTest::newRow("no trace") << QStringList{"dial"} << QByteArray() << QString();
    QTest::newRow("--trace FILE") << QStringList{"dial", "--trace", "/tmp/t.txt"} << QByteArray()
                                  << QStringLiteral("/tmp/t.txt");
    QTest::newRow("--trace=FILE") << QStringList{"dial", "--trace=t.txt"} << QByteArray()
                                  << QStringLiteral("t.txt");
    QTest::newRow("VYRO_TRACE") << QStringList{"dial"} << QByteArray("/var/tmp/модем.txt")
                                << QStringLiteral("/var/tmp/модем.txt");
    QTest::newRow("--trace wins over VYRO_TRACE")
        << QStringList{"dial", "--trace", "mine.txt"} << QByteArray("env.txt")
        << QStringLiteral("mine.txt");
  }
  void TracePath() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environment);
    QFETCH(QString, trace_path);
    if (!environment.isEmpty()) qputenv("VYRO_TRACE", environment);

    const auto result = tuner::ReadCommandLine(arguments);
    QVERIFY(std::holds_alternative<tuner::StartOptions>(result));
    const auto& options = std::get<tuner::StartOptions>(result);
    QCOMPARE(options.trace_path, trace_path);
    QCOMPARE(options.job, tuner::StartOptions::Job::kWindow);
  }

  void HelpListsEveryOption() {
    const Run run = Dial({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    for (const char* option : {"--help", "--version", "--trace", "--list-ports", "--find-modems"})
      QVERIFY2(run.out.contains(QLatin1String(option)), option);
  }

  void VersionIsTheProgramsNumber() {
    const Run run = Dial({QStringLiteral("--version")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("dial 5.20\n"));
  }

  void Refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"};
    QTest::newRow("two jobs at once") << QStringList{"--list-ports", "--find-modems"};
    QTest::newRow("a device without --find-modems") << QStringList{"/dev/ttyS0"};
  }
  void Refused() {
    QFETCH(QStringList, arguments);
    const Run run = Dial(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(QLatin1String("--help")), qPrintable(run.err));
  }

  void ListsEveryPortOfTheMap() {
    if (!test_support::FakeDeviceTree::Active())
      QSKIP("needs umockdev's preload library: run it through ctest (umockdev-wrapper)");
    test_support::TempHive hive(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
        "\"/dev/pts/77\"=\"COM2\"\n" +
        Quoted(kGone) + "=\"COM5\"\n\n");
    test_support::FakeDeviceTree tree;
    tree.AddUart(0, true);
    tree.AddUart(1, false);
    tree.AddUsbAdapter(3, kById, kByPath, QStringLiteral("FTDI"), QStringLiteral("FT232R"));

    const QByteArray before = hive.Read();
    const Run run = Dial({QStringLiteral("--list-ports")});
    QCOMPARE(run.status, 0);
    // The ports not in the map yet are listed with the numbers they would get, and nothing is
    // written: neither the hive nor its lock.
    QCOMPARE(hive.Read(), before);
    QCOMPARE(QDir(hive.Folder()).entryList(QDir::Files), QStringList{"hklm.reg"});
    const QString generic = QStringLiteral("Последовательный порт");
    QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
             QStringList({"COM1\t/dev/ttyS0\t/dev/ttyS0\t" + generic,
                          "COM2\t/dev/pts/77\t/dev/pts/77\t-\tнет устройства",
                          "COM3\t/dev/ttyUSB3\t" + kById + "\tFTDI FT232R",
                          "COM5\t" + kGone + "\t" + kGone + "\t-\tнет устройства"}));
  }

  void FindsAndInstallsTheModem() {
    test_support::ModemSim modem;
    test_support::ModemSim silent({"--no-answer"});
    QVERIFY(modem.Started() && silent.Started());
    test_support::TempHive hive(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n" +
        Quoted(modem.DevicePath()) + "=\"COM1\"\n" + Quoted(silent.DevicePath()) + "=\"COM2\"\n\n");
    const Run run = Dial({QStringLiteral("--find-modems"), modem.DevicePath(), silent.DevicePath(),
                          QStringLiteral("/dev/nothing-here")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains("установлен\tCOM1\t" + modem.DevicePath() + "\tZentrik KTRV2 (0000)"),
             qPrintable(run.out));
    QVERIFY2(lines.contains("пропущен\tCOM2\t" + silent.DevicePath() + "\tне отвечает"),
             qPrintable(run.out));
    QVERIFY2(lines.contains(QStringLiteral("пропущен\t-\t/dev/nothing-here\tнет номера COM в "
                                           "HARDWARE\\DEVICEMAP\\SERIALCOMM")),
             qPrintable(run.out));
  }

  void UnwritableHiveFailsTheSearch() {
    test_support::ModemSim modem;
    QVERIFY(modem.Started());
    test_support::TempHive hive(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n" +
        Quoted(modem.DevicePath()) + "=\"COM1\"\n\n");
    QFile::setPermissions(hive.Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const Run run = Dial({QStringLiteral("--find-modems")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(hive.Path()), qPrintable(run.err));
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
