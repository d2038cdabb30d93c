// ctest label: e2e
// dial's command line, run as the program itself: no display is given to it, so opening a window
// would fail. The ports come from a fake device tree that the child process inherits.
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/fake_device_tree.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/test_env.h"
#include "tests/tuner/settings_files.h"
#include "tuner/app/command_line.h"
#include "tuner/core/modems/chosen_modem.h"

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

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulated modem of `firmware` on COM3 in a hive of its own, which names it as the chosen
// modem and, with `version`, as identified.
struct ChosenModem {
  explicit ChosenModem(const QStringList& args, const QString& profile = {},
                       const QByteArray& version = {})
      : modem(args, profile),
        hive(test_support::ModemHive(
            modem.DevicePath(), version.isEmpty()
                                    ? QByteArray()
                                    : "\"modem\"=\"KTRV2\"\n\"version\"=\"" + version + "\"\n")) {}
  test_support::ModemSim modem;
  test_support::TempHive hive;
};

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
    for (const char* option : {"--help", "--version", "--trace", "--list-ports", "--find-modems",
                               "--backup", "--restore", "--with-init-string", "--dry-run"})
      QVERIFY2(run.out.contains(QLatin1String(option)), option);
  }

  // Qt's own words of the help are Russian as ours are.
  void HelpInRussian() {
    const Run run = Dial({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("Использование: dial [параметры] [УСТРОЙСТВО...]")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("\nПараметры:\n")), qPrintable(run.out));
  }

  // Qt's standard options go to the window application, never refused: with --version the
  // program still answers without a display.
  void QtOptionsTaken_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb", "--version"};
    QTest::newRow("-style=Fusion") << QStringList{"-style=Fusion", "--version"};
    QTest::newRow("--display and -session")
        << QStringList{"--display", ":7", "-session", "1a2b", "--version"};
  }
  void QtOptionsTaken() {
    QFETCH(QStringList, arguments);
    const Run run = Dial(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("dial 5.20\n"));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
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
    QTest::newRow("--backup and --restore at once")
        << QStringList{"--backup", "a.txt", "--restore", "b.txt"};
    QTest::newRow("--backup without its file") << QStringList{"--backup"};
    QTest::newRow("--dry-run without --restore") << QStringList{"--backup", "a.txt", "--dry-run"};
    QTest::newRow("--with-init-string without --restore") << QStringList{"--with-init-string"};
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

  // Save, lose the stored profiles and the init string, restore with it: the modem stores the
  // saved values again. The firmware 2200 has two groups, which keeps the case short.
  void BacksUpAndRestores() {
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("profiles"));
    WriteFile(profile, "[profile0]\nS91=12\nS11=70\n[profile1]\nS91=12\nS11=70\n");
    const QString settings = dir.filePath(QStringLiteral("модем.txt"));
    {
      ChosenModem chosen({"--firmware", "2200"}, profile);
      QVERIFY(chosen.modem.Started());
      tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
      const Run run = Dial({QStringLiteral("--backup"), settings});
      QCOMPARE(run.status, 0);
      QVERIFY2(run.out.contains(QStringLiteral("Настройки сохранены в файл ") + settings),
               qPrintable(run.out + run.err));
    }
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(settings).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0600u);  // it tells how the user's modem is set up
    const QByteArray text = ReadFile(settings);
    for (const QByteArray line :
         {"; Микропрограмма: 2200\n", "ATS91=12\n", "ATS11=70\n", "; USERINIT=S7=60\n"})
      QVERIFY2(text.contains(line), text.constData());

    QVERIFY(QFile::remove(profile));
    ChosenModem chosen({"--firmware", "2200"}, profile);
    QVERIFY(chosen.modem.Started());
    const Run run =
        Dial({QStringLiteral("--restore"), settings, QStringLiteral("--with-init-string")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("Уровень выходного сигнала модема: восстановлена и "
                                             "проверена")),
             qPrintable(run.out + run.err));
    QCOMPARE(tuner::ReadUserInit(*tuner::ChosenModemKeyPath()),
             std::optional<QString>(QStringLiteral("S7=60")));
    QVERIFY(ReadFile(profile).contains("\nS91=12\n"));
  }

  // A group skipped makes the status 1, and the output says why.
  void RestoreWithSkippedGroups() {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("13ab.txt"));
    WriteFile(settings, test_settings_files::File("KTRV1", "13ab", {"ATS91=12", "ATS215=115"}));
    ChosenModem chosen({"--firmware", "2200"});
    QVERIFY(chosen.modem.Started());
    const Run run = Dial({QStringLiteral("--restore"), settings});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.out.contains(QStringLiteral("Дополнительно: пропущена — её нет у 2200")),
             qPrintable(run.out));
  }

  // The dry run tells what would be sent to the modem as last identified, and sends nothing.
  void DryRunSendsNothing() {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("33a.txt"));
    WriteFile(settings,
              test_settings_files::File("KTRV2", "33a", test_settings_files::AllGroups()));
    ChosenModem chosen({"--firmware", "or1"}, {}, "or1");
    QVERIFY(chosen.modem.Started());
    const Run run = Dial({QStringLiteral("--restore"), settings, QStringLiteral("--dry-run")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    for (const QString& line :
         {QStringLiteral("Пробный запуск: модему ничего не отправлено."),
          QStringLiteral("Модем по последнему определению: серия KTRV2, микропрограмма or1"),
          QStringLiteral("  ATS205=031"), QStringLiteral("  ATZ"),
          QStringLiteral("Русские регистры: пропускается — другой регистр: в файле S218, в "
                         "модеме S17"),
          QStringLiteral("  AT+MS=V92,0,300,48000,300,56000")})
      QVERIFY2(lines.contains(line), qPrintable(run.out));
    QTest::qWait(200);
    QCOMPARE(chosen.modem.Transcript(), QByteArray());
  }

  // Every bad file is refused with its line and the reason before anything reaches the modem.
  void RestoreRefusesBadFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("cause");
    for (const test_settings_files::BadFile& bad : test_settings_files::BadFiles())
      QTest::newRow(bad.name) << bad.bytes << bad.line << QString::fromUtf8(bad.cause);
  }
  void RestoreRefusesBadFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("bad.txt"));
    WriteFile(settings, bytes);
    ChosenModem chosen({"--firmware", "33a"});
    QVERIFY(chosen.modem.Started());
    const Run run =
        Dial({QStringLiteral("--restore"), settings, QStringLiteral("--with-init-string")});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("dial: %1, строка %2: ").arg(settings).arg(line)),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(cause), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(chosen.modem.Transcript(), QByteArray());
  }

  // A file that cannot be read, and a backup that could not be written, end before the modem is
  // asked anything.
  void UnusableFiles_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("file");  // in a temporary folder
    QTest::newRow("restore from a missing file") << "--restore"
                                                 << "missing.txt";
    QTest::newRow("restore from a folder") << "--restore"
                                           << ".";
    QTest::newRow("backup into a missing folder") << "--backup"
                                                  << "missing/backup.txt";
    QTest::newRow("backup onto a folder") << "--backup"
                                          << ".";
  }
  void UnusableFiles() {
    QFETCH(QString, option);
    QFETCH(QString, file);
    QTemporaryDir dir;
    ChosenModem chosen({"--firmware", "33a"});
    QVERIFY(chosen.modem.Started());
    const Run run = Dial({option, dir.filePath(file)});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("dial: ")), qPrintable(run.err));
    QCOMPARE(chosen.modem.Transcript(), QByteArray());
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
