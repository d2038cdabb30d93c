// ctest label: e2e
// dial's command line, run as the program itself: no display is given to it, so opening a window
// would fail. The ports come from a fake device tree that the child process inherits.
#include <sys/stat.h>

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/fake_device_tree.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/symbolic_link.h"
#include "tests/support/test_env.h"
#include "tests/tuner/settings_files.h"
#include "tuner/app/command_line.h"
#include "tuner/core/modems/chosen_modem.h"

namespace {

// The two links given to one fake adapter, ttyUSB3. The port list is expected to show the by-id
// link and not this by-path one's kind.
const QString kById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
const QString kByPath = QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0");
// Stands in the hive's map as COM5 but is never added to the fake tree, so it must be listed as
// having no device.
const QString kGone = QStringLiteral("/dev/serial/by-id/usb-Prolific_PL2303-if00-port0");

struct Run {
  int status = -1;
  QString out;
  QString err;
};

// `variables`: set for the program, or removed where empty.
Run Dial(const QStringList& arguments, const QMap<QString, QString>& variables = {}) {
  QProcess dial;
  // Copied from the test process and not built from nothing, so that what the test run sets, such
  // as umockdev's preload, still reaches the program. The three variables removed next would
  // otherwise offer it a display when the tests run in a desktop session.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // The ~/.wine row of WinePort relies on the removal: the copied environment may hold a
  // WINEPREFIX from the user's own session, and the program must see none.
  for (auto it = variables.begin(); it != variables.end(); ++it)
    if (it.value().isEmpty())
      environment.remove(it.key());
    else
      environment.insert(it.key(), it.value());
  dial.setProcessEnvironment(environment);
  // The arguments go as a list with no shell between, so a path with spaces or Cyrillic letters,
  // such as модем.txt, arrives as one argument.
  dial.start(QStringLiteral(DIAL_PATH), arguments);
  if (!dial.waitForFinished(15000)) dial.kill();
  // The exit code means something only after a normal exit. A crash becomes -1, which no case
  // expects, so it cannot pass for a refusal.
  return {dial.exitStatus() == QProcess::NormalExit ? dial.exitCode() : -1,
          QString::fromUtf8(dial.readAllStandardOutput()),
          QString::fromUtf8(dial.readAllStandardError())};
}

// Makes a device path the name of a value in the hive's text. Nothing is escaped, so the path must
// hold no quotes or backslashes.
QByteArray Quoted(const QString& text) { return '"' + text.toUtf8() + '"'; }

// Replaces what the file held. The destructor of QFile closes and flushes it, so the bytes are
// there for a program started after the call. A failed check returns from this helper only: the
// test is marked as failed, but its body runs on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so a comparison with
// expected content simply fails.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulated modem of `firmware` on COM3 in a hive of its own, which names it as the chosen
// modem and, with `version`, as identified.
struct ChosenModem {
  // An empty version leaves both identification lines out of the hive. With "or1" the text gets
  // "modem"="KTRV2" and "version"="or1", which is what DryRunSendsNothing needs.
  explicit ChosenModem(const QStringList& args, const QString& profile = {},
                       const QByteArray& version = {})
      : modem(args, profile),
        hive(test_support::ModemHive(
            modem.DevicePath(), version.isEmpty()
                                    ? QByteArray()
                                    : "\"modem\"=\"KTRV2\"\n\"version\"=\"" + version + "\"\n")) {}
  // Must stay declared above the hive: members are initialised in this order, and the hive's text
  // is built from the modem's device path.
  test_support::ModemSim modem;
  test_support::TempHive hive;
};

}  // namespace

// Apart from TracePath, which calls the parser in this process, the cases run the program and
// judge it by its exit status, its output and, where it matters, the files it leaves and what the
// modem received. The statuses expected are 0 for a job done, 1 for a job that failed or was done
// in part, and 2 for a command line or settings file refused.
class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after every row, a failed one too. A VYRO_TRACE left set would reach the
  // next row and also the programs started later, which inherit this environment.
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
    // The name is Cyrillic so that a wrong decoding of the variable's bytes would show.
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
    // Must come before std::get, which throws when the variant holds another alternative.
    QVERIFY(std::holds_alternative<tuner::StartOptions>(result));
    const auto& options = std::get<tuner::StartOptions>(result);
    QCOMPARE(options.trace_path, trace_path);
    // A trace file is no job of its own: with --trace alone the program still opens its window.
    QCOMPARE(options.job, tuner::StartOptions::Job::kWindow);
  }

  void HelpListsEveryOption() {
    const Run run = Dial({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    // The names are listed by hand, so a new option is covered only once it is added here.
    for (const char* option : {"--help", "--version", "--trace", "--list-ports", "--find-modems",
                               "--backup", "--restore", "--with-init-string", "--dry-run",
                               "--wvdial", "--chat-init", "--wine-port", "--force"})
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
    // The rows cover a value given as the next argument, a value after an equals sign, and the
    // double-dash spelling. If a value such as xcb or :7 were not taken together with its option,
    // it would be left over as a device name, and Refused shows that a device without
    // --find-modems ends with status 2.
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
    // QtOptionsTaken expects the same number, so a new program version changes both.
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
    // --dry-run belongs to some jobs only. Other cases here use it with --restore, --wvdial and
    // --wine-port; --backup in this row and --chat-init below must refuse it.
    QTest::newRow("--dry-run without --restore") << QStringList{"--backup", "a.txt", "--dry-run"};
    QTest::newRow("--with-init-string without --restore") << QStringList{"--with-init-string"};
    QTest::newRow("--dry-run with --chat-init") << QStringList{"--chat-init", "--dry-run"};
    QTest::newRow("--wvdial and --restore at once")
        << QStringList{"--wvdial", "--restore", "b.txt"};
    QTest::newRow("--force without --wine-port") << QStringList{"--list-ports", "--force"};
    QTest::newRow("--wine-port and --backup at once")
        << QStringList{"--wine-port", "--backup", "a.txt"};
  }
  void Refused() {
    QFETCH(QStringList, arguments);
    const Run run = Dial(arguments);
    QCOMPARE(run.status, 2);
    // A refusal leaves standard output empty, so a script that reads it never takes an error for a
    // result.
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(QLatin1String("--help")), qPrintable(run.err));
  }

  void ListsEveryPortOfTheMap() {
    // Without the preload library the program would see the machine's own devices and not the fake
    // tree, and the expected list could not hold.
    if (!test_support::FakeDeviceTree::Active())
      QSKIP("needs umockdev's preload library: run it through ctest (umockdev-wrapper)");
    // Both mapped ports lack a device in the fake tree but keep their numbers. That leaves 1 and 3
    // as the lowest free ones: ttyS0 is to get COM1, and ttyUSB3 skips the taken 2 and gets COM3.
    test_support::TempHive hive(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
        "\"/dev/pts/77\"=\"COM2\"\n" +
        Quoted(kGone) + "=\"COM5\"\n\n");
    test_support::FakeDeviceTree tree;
    tree.AddUart(0, true);
    // This port has no line in the expected list: a UART added with false must not be offered.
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
    // The lines are compared whole and in order of COM number. The third column is the by-id link
    // where there is one, else the device path again; a port without a device has a dash and one
    // column more. SkipEmptyParts drops the empty piece after the last newline.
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
    // Three devices, three outcomes: one answers and is installed, one has a number but stays
    // silent, and one has no number in the map, so a dash stands for its port. The two skipped
    // ones leave the status at 0.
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
    // The hive stays readable, so its map can still be used and only writing is denied. The
    // message must name the file, which tells the user where to look.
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
    // These values are followed through the whole case: the backup must show them as ATS91=12 and
    // ATS11=70, and S91=12 must be in the profile file again at the end.
    WriteFile(profile, "[profile0]\nS91=12\nS11=70\n[profile1]\nS91=12\nS11=70\n");
    const QString settings = dir.filePath(QStringLiteral("модем.txt"));
    {
      // The block ends this modem and its hive before the second pair is made. The init string
      // goes with the first hive, so afterwards only the settings file can bring it back.
      ChosenModem chosen({"--firmware", "2200"}, profile);
      QVERIFY(chosen.modem.Started());
      // Written from the test process into the hive that the program then reads. The key path is
      // dereferenced unchecked, which needs a hive that names a chosen modem.
      tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
      const Run run = Dial({QStringLiteral("--backup"), settings});
      QCOMPARE(run.status, 0);
      QVERIFY2(run.out.contains(QStringLiteral("Настройки сохранены в файл ") + settings),
               qPrintable(run.out + run.err));
    }
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(settings).constData(), &status), 0);
    // st_mode also holds the file type; the mask leaves the permission bits, which must be read
    // and write for the owner and nothing else.
    QCOMPARE(status.st_mode & 0777, 0600u);  // it tells how the user's modem is set up
    const QByteArray text = ReadFile(settings);
    for (const QByteArray line :
         {"; Микропрограмма: 2200\n", "ATS91=12\n", "ATS11=70\n", "; USERINIT=S7=60\n"})
      QVERIFY2(text.contains(line), text.constData());

    // With the file gone, the S91=12 looked for at the end has to come from a store by the second
    // modem.
    QVERIFY(QFile::remove(profile));
    ChosenModem chosen({"--firmware", "2200"}, profile);
    QVERIFY(chosen.modem.Started());
    // A section the user asked for follows the init string the restore stores.
    const test_support::TempHome home;
    const QString wvdialrc = home.FilePath(QStringLiteral(".wvdialrc"));
    // Init9 holds an old value that the restore must replace, and the Modem and Baud lines are
    // missing, so one section tests both replacing and adding.
    WriteFile(wvdialrc, "[Dialer Ovrelin]\nInit9 = ATZ\n");
    const Run run =
        Dial({QStringLiteral("--restore"), settings, QStringLiteral("--with-init-string")});
    QCOMPARE(run.status, 0);
    QVERIFY2(
        run.out.contains(QStringLiteral("Раздел [Dialer Ovrelin] в %1 обновлён\n").arg(wvdialrc)),
        qPrintable(run.out + run.err));
    // Init9 keeps its place and the missing lines follow it. A section written anew has another
    // order, as WritesTheWvdialSection shows: Modem, Baud, Init9.
    QCOMPARE(ReadFile(wvdialrc), "[Dialer Ovrelin]\nInit9 = ATS7=60\nModem = " +
                                     QFile::encodeName(chosen.modem.DevicePath()) +
                                     "\nBaud = 115200\n");
    QVERIFY2(run.out.contains(QStringLiteral("Уровень выходного сигнала модема: восстановлена и "
                                             "проверена")),
             qPrintable(run.out + run.err));
    QCOMPARE(tuner::ReadUserInit(*tuner::ChosenModemKeyPath()),
             std::optional<QString>(QStringLiteral("S7=60")));
    // The newlines on both sides tie the match to a whole line, so S91=120 would not pass.
    QVERIFY(ReadFile(profile).contains("\nS91=12\n"));
  }

  // The section is shown first and written only when asked; the user is told how to dial.
  void WritesTheWvdialSection() {
    // No modem is started: the jobs of this case need only the device path that the hive gives.
    test_support::TempHive hive(test_support::ModemHive(QStringLiteral("/dev/pts/77")));
    tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60 M1"));
    const test_support::TempHome home;
    const QString wvdialrc = home.FilePath(QStringLiteral(".wvdialrc"));
    const QString section = QStringLiteral(
        "[Dialer Ovrelin]\nModem = /dev/pts/77\nBaud = 115200\nInit9 = ATS7=60 M1\n");
    const QString how = QStringLiteral(
        "\nСоединение: wvdial Ovrelin (телефон, имя и пароль — из раздела [Dialer Defaults])\n");
    // Taken after StoreUserInit, which changes the hive itself, so the comparison further down
    // sees only what the program did.
    const QByteArray before = hive.Read();

    Run run = Dial({QStringLiteral("--wvdial"), QStringLiteral("--dry-run")});
    QCOMPARE(run.status, 0);
    // The output is the section, then what happens to the file, then how to dial. The real run
    // below must differ in the middle part only.
    QCOMPARE(run.out, section +
                          QStringLiteral("Раздел [Dialer Ovrelin] будет записан в новый файл %1 "
                                         "(--dry-run: ничего не записано)")
                              .arg(wvdialrc) +
                          how);
    // Has to be checked before the real run, which creates the file.
    QVERIFY(!QFile::exists(wvdialrc));

    run = Dial({QStringLiteral("--wvdial")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             section +
                 QStringLiteral("Раздел [Dialer Ovrelin] записан в новый файл %1").arg(wvdialrc) +
                 how);
    QCOMPARE(QString::fromUtf8(ReadFile(wvdialrc)), section);
    QCOMPARE(hive.Read(), before);

    run = Dial({QStringLiteral("--chat-init")});
    QCOMPARE(run.status, 0);
    // The init string holds a space. The quotes keep it one word for chat, which would otherwise
    // take M1 for the next text to expect.
    QCOMPARE(run.out, QStringLiteral("OK 'ATS7=60 M1'\n"));
  }

  // Nothing is written where the section cannot be what wvdial reads.
  void WvdialRefusals_data() {
    QTest::addColumn<QByteArray>("wvdialrc");
    QTest::addColumn<QString>("message");
    // A new [Dialer Ovrelin] beside this one would give wvdial the same section twice, so the
    // program must refuse and not add it.
    QTest::newRow("the section in other letter case")
        << QByteArray("[dialer ovrelin]\n")
        << QStringLiteral("не изменён: строка 1: раздел [dialer ovrelin] для wvdial тот же");
    // The length is given because the literal holds a zero byte: 9 characters of text, the zero
    // and the newline make 11. Without it the array would end before the zero and the row would
    // test plain text.
    QTest::newRow("a file that is no text")
        << QByteArray("Phone = 1\0\n", 11) << QStringLiteral("не изменён: строка 1: нулевой байт");
  }
  void WvdialRefusals() {
    QFETCH(QByteArray, wvdialrc);
    QFETCH(QString, message);
    test_support::TempHive hive(test_support::ModemHive(QStringLiteral("/dev/pts/77")));
    const test_support::TempHome home;
    const QString path = home.FilePath(QStringLiteral(".wvdialrc"));
    WriteFile(path, wvdialrc);
    const Run run = Dial({QStringLiteral("--wvdial")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("dial: Файл %1 ").arg(path) + message),
             qPrintable(run.err));
    QCOMPARE(ReadFile(path), wvdialrc);
  }

  // A group skipped makes the status 1, and the output says why.
  void RestoreWithSkippedGroups() {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("13ab.txt"));
    // The 2200 has the group of S91, as BacksUpAndRestores shows, so the group it lacks and must
    // skip is that of S215.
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
    // The third argument records or1 in the hive as the last identified firmware. The dry run has
    // to take it from there, since it may not ask the modem.
    ChosenModem chosen({"--firmware", "or1"}, {}, "or1");
    QVERIFY(chosen.modem.Started());
    const Run run = Dial({QStringLiteral("--restore"), settings, QStringLiteral("--dry-run")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    // The lines with two leading spaces are commands that a real restore would send. The file
    // comes from 33a and the modem is an or1: one group is skipped because its register is S218 in
    // the file and S17 in the modem, while the others still appear.
    for (const QString& line :
         {QStringLiteral("Пробный запуск: модему ничего не отправлено."),
          QStringLiteral("Модем по последнему определению: серия KTRV2, микропрограмма or1"),
          QStringLiteral("  ATS205=031"), QStringLiteral("  ATZ"),
          QStringLiteral("Русские регистры: пропускается — другой регистр: в файле S218, в "
                         "модеме S17"),
          QStringLiteral("  AT+MS=V92,0,300,48000,300,56000")})
      QVERIFY2(lines.contains(line), qPrintable(run.out));
    // The transcript is filled by another process, so a command sent by mistake might not be in it
    // yet when the program ends. The wait gives it time to show.
    QTest::qWait(200);
    QCOMPARE(chosen.modem.Transcript(), QByteArray());
  }

  // Every bad file is refused with its line and the reason before anything reaches the modem.
  void RestoreRefusesBadFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("cause");
    // The rows come from the shared list, so a bad file added there is tested here as well.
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
    // A file that cannot be understood counts like a wrong command line, 2, and not like a restore
    // done in part, which RestoreWithSkippedGroups expects to give 1.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("dial: %1, строка %2: ").arg(settings).arg(line)),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(cause), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(chosen.modem.Transcript(), QByteArray());
  }

  // Wine's COM port of the chosen modem's number made a link to its device, through the program
  // itself: a foreign link is kept unless forced, a dry run changes nothing, and a port without a
  // device or a missing prefix is refused. The prefix is $WINEPREFIX, else ~/.wine.
  void WinePort_data() {
    QTest::addColumn<QString>("before");  // com3's target; empty: none
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("port");  // the chosen COM port
    QTest::addColumn<bool>("from_home");   // no WINEPREFIX: ~/.wine
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("after");  // com3's target; "modem": the modem's device
    QTest::addColumn<QString>("said");   // part of what it says
    const QStringList wine_port{"--wine-port"};
    QTest::newRow("made") << QString() << wine_port << QByteArray("3") << false << 0 << "modem"
                          << "Создана ссылка";
    QTest::newRow("made in ~/.wine")
        << QString() << wine_port << QByteArray("3") << true << 0 << "modem"
        << "В утилите прошивки выберите порт COM3.";
    QTest::newRow("a foreign link kept")
        << "/dev/ttyS2" << wine_port << QByteArray("3") << false << 1 << "/dev/ttyS2"
        << "повторите с --force";
    QTest::newRow("a foreign link replaced with --force")
        << "/dev/ttyS2" << QStringList{"--wine-port", "--force"} << QByteArray("3") << false << 0
        << "modem"
        << "(было: /dev/ttyS2)";
    // --force is needed in this row: without it the foreign link would be kept anyway, and the row
    // would not show that the dry run holds the change back.
    QTest::newRow("a dry run changes nothing")
        << "/dev/ttyS2" << QStringList{"--wine-port", "--force", "--dry-run"} << QByteArray("3")
        << false << 0 << "/dev/ttyS2"
        << "пробный запуск";
    // The hive made in WinePort maps COM3 only, so 4 is a chosen port without a device.
    QTest::newRow("a port with no device in the map")
        << QString() << wine_port << QByteArray("4") << false << 1 << QString()
        << "У порта COM4 нет устройства";
    // An empty port leaves the whole "port" line out of the hive.
    QTest::newRow("no port chosen") << QString() << wine_port << QByteArray() << false << 1
                                    << QString() << "Порт модема не выбран";
  }
  void WinePort() {
    QFETCH(QString, before);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, port);
    QFETCH(bool, from_home);
    QFETCH(int, status);
    QFETCH(QString, after);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString modem = dir.filePath(QStringLiteral("modem0"));  // as a link made by hand
    // Opening for writing creates an empty regular file, which is enough for the mapped device to
    // exist; the temporary QFile closes it at once.
    QVERIFY(QFile(modem).open(QIODevice::WriteOnly));
    test_support::TempHive hive("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n" +
                                (port.isEmpty() ? QByteArray() : "\"port\"=\"" + port + "\"\n") +
                                "\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n" +
                                Quoted(modem) + "=\"COM3\"\n");
    const QString prefix =
        dir.filePath(from_home ? QStringLiteral("home/.wine") : QStringLiteral("wine"));
    // mkpath creates the parents too, so home/.wine needs no step of its own. The folder must be
    // there before a row's earlier link can be put into it.
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/dosdevices")));
    const QString link = prefix + QStringLiteral("/dosdevices/com3");
    if (!before.isEmpty()) QVERIFY(test_support::MakeLink(before, link));

    // HOME points into the temporary folder in every row, so ~/.wine never means that of the
    // person running the tests. Where WINEPREFIX is given, no home/.wine exists there, and a
    // program that looked in the wrong place would not make the expected link.
    const Run run =
        Dial(arguments, {{QStringLiteral("WINEPREFIX"), from_home ? QString() : prefix},
                         {QStringLiteral("HOME"), dir.filePath(QStringLiteral("home"))}});
    QCOMPARE(run.status, status);
    // Success is told on standard output and a refusal on standard error, so the expected status
    // chooses the stream to search.
    QVERIFY2((status == 0 ? run.out : run.err).contains(said), qPrintable(run.out + run.err));
    // The table cannot know the temporary path, so the word modem stands for it. An empty target
    // means that no link may exist.
    QCOMPARE(test_support::LinkTarget(link), after == QStringLiteral("modem") ? modem : after);
    QStringList expected{"com3"};
    if (after.isEmpty()) expected.clear();
    // The whole folder is listed, so a leftover temporary name or a link for another port would
    // fail the row. QDir::System is needed because QDir otherwise leaves out links that are broken
    // or lead to a device, and /dev/ttyS2 may be either.
    QCOMPARE(QDir(prefix + QStringLiteral("/dosdevices"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             expected);
  }

  // A file that cannot be read, and a backup that could not be written, end before the modem is
  // asked anything.
  void UnusableFiles_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("file");  // in a temporary folder
    QTest::newRow("restore from a missing file") << "--restore"
                                                 << "missing.txt";
    // The dot makes filePath() give the temporary folder itself: a path that exists but cannot be
    // read as a file.
    QTest::newRow("restore from a folder") << "--restore"
                                           << ".";
    // The folder named missing is never created, so the backup has nowhere to put its file.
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

// The tests get a QCoreApplication only, so this process needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
