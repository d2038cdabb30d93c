// ctest label: e2e
// Saving the modem's settings to a file and putting them back, end to end: the command session on
// a pseudo-terminal, the simulated modem of a chosen firmware on its other end, the real pace of
// 50 ms per character. The simulator's profile file stands for the modem's stored profiles; a
// firmware update loses them, as deleting the file does.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/modemsim_process.h"
#include "tests/support/session_observer.h"
#include "tests/support/test_env.h"
#include "tests/tuner/settings_files.h"
#include "tuner/core/backup/settings_transfer.h"
#include "tuner/core/modems/chosen_modem.h"
#include "tuner/core/store/settings_store.h"

using tuner::GroupResult;
using tuner::SettingGroup;

namespace {

// Register values (and the +MS settings) that a modem holds, set into both stored profiles.
using Tuning = QList<std::pair<QByteArray, QByteArray>>;

tuner::SettingsFile FileOf(const QByteArray& series, const QByteArray& firmware,
                           const QList<QByteArray>& body) {
  return tuner::ParseSettingsFile(test_settings_files::File(series, firmware, body));
}

// "Русские регистры: пропущена — …" per group, as the report says it.
QStringList Outcomes(const tuner::TransferReport& report) {
  QStringList lines = tuner::ReportText(report).split(u'\n');
  lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Модем:")); });
  return lines;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulator, the hive naming a modem on its port, a session and the run on it.
class Rig {
 public:
  explicit Rig(const QStringList& modem_args, const QString& profile_path = {})
      : modem_(modem_args, profile_path) {
    hive_.Write(test_support::ModemHive(modem_.DevicePath()));
  }
  bool Started() const { return modem_.Started(); }
  test_support::ModemSim& Modem() { return modem_; }

  tuner::BackupResult Backup(const tuner::TransferProgress& progress = {}) {
    tuner::SettingsTransfer transfer(session_, progress);
    return transfer.Backup();
  }
  tuner::TransferReport Restore(const tuner::SettingsFile& file, bool with_init_string = false) {
    tuner::SettingsTransfer transfer(session_);
    return transfer.Restore(file, with_init_string);
  }
  // Has the modem store its active settings in both profiles, which its profile file then holds.
  bool Store() {
    session_.BeginRequest(tuner::request::kNone);
    session_.SendCommand("AT&W&W1\r");
    return QTest::qWaitFor([this] { return QFile::exists(modem_.ProfilePath()); });
  }
  // The port closed, as when the program ends.
  void Close() { session_.Shutdown(); }

 private:
  test_support::ModemSim modem_;
  test_support::TempHive hive_;
  test_support::RecordingSessionObserver observer_;
  tuner::CommandSession session_{observer_};
};

// The stored profiles of a modem of `modem_args` as its profile file writes them, every register
// of the firmware in both, with `tuning` in place of the factory values.
QByteArray TunedProfiles(const QStringList& modem_args, const QString& path, const Tuning& tuning) {
  {
    Rig fresh(modem_args, path);
    if (!fresh.Started() || !fresh.Store()) return {};
    fresh.Close();
  }
  QList<QByteArray> lines = ReadFile(path).split('\n');
  for (const auto& [name, value] : tuning) {
    int set = 0;
    for (QByteArray& line : lines)
      if (line.startsWith(name + '=')) {
        line = name + '=' + value;
        ++set;
      }
    if (set != 2) return {};  // the firmware lacks it, or the file is not as expected
  }
  const QByteArray text = lines.join('\n');
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return {};
  return text;
}

}  // namespace

class TestSettingsTransfer : public QObject {
  Q_OBJECT

 private slots:
  // Save, lose the stored profiles (a firmware update resets them, as deleting the simulator's
  // profile file does), restore: every register and the +MS settings are back as the modem held
  // them before, both profiles whole, the values no control can show included. The init string
  // comes back into USERINIT.
  void RoundTrip_data() {
    QTest::addColumn<QStringList>("modem");
    QTest::addColumn<Tuning>("tuning");
    QTest::addColumn<QList<QByteArray>>("saved");  // lines the file must hold
    QTest::newRow("33a: V90 with 33600 upstream, registers beyond every control")
        << QStringList{"--firmware", "33a"}
        << Tuning{{"S203", "0"}, {"S204", "255"}, {"S91", "0"},
                  {"S215", "0"}, {"S216", "255"}, {"S218", "0"},
                  {"S210", "0"}, {"S11", "150"},  {"+MS", "V90,1,300,33600,300,56000"}}
        << QList<QByteArray>{"ATS203=000S204=255S205=030S206=045S207=004",
                             "ATS91=0",
                             "ATS215=0",
                             "ATS216=255S218=0",
                             "AT+MS=V90,1,300,33600,300,56000",
                             "ATS210=0",
                             "ATS11=150"};
    QTest::newRow("33a: V32B, the other ends of the controls")
        << QStringList{"--firmware", "33a"}
        << Tuning{{"S91", "25"},
                  {"S215", "255"},
                  {"S210", "7"},
                  {"S11", "2"},
                  {"+MS", "V32B,0,4800,9600,4800,9600"}}
        << QList<QByteArray>{"ATS91=25", "ATS215=255", "AT+MS=V32B,0,4800,9600,4800,9600",
                             "ATS210=7", "ATS11=2"};
    QTest::newRow("or1: the second option register is S17")
        << QStringList{"--firmware", "or1"}
        << Tuning{{"S216", "128"}, {"S17", "200"}, {"+MS", "V92,0,300,48000,300,56000"}}
        << QList<QByteArray>{"ATS216=128S17=200", "AT+MS=V92,0,300,48000,300,56000"};
    QTest::newRow("2200: the base build's two groups")
        << QStringList{"--firmware", "2200"} << Tuning{{"S91", "1"}, {"S11", "255"}}
        << QList<QByteArray>{"ATS91=1", "ATS11=255"};
    QTest::newRow("a modem whose firmware is not identified: the groups every firmware has")
        << QStringList{"--firmware", "33a", "--ati3", "Acme 56k 1.0"}
        << Tuning{{"S91", "21"}, {"S11", "99"}, {"+MS", "V34,1,2400,31200,2400,33600"}}
        << QList<QByteArray>{"ATS91=21", "AT+MS=V34,1,2400,31200,2400,33600", "ATS11=99"};
  }
  void RoundTrip() {
    QFETCH(QStringList, modem);
    QFETCH(Tuning, tuning);
    QFETCH(QList<QByteArray>, saved);
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("profiles"));
    const QByteArray before = TunedProfiles(modem, profile, tuning);
    QVERIFY(!before.isEmpty());

    QByteArray text;
    {
      Rig rig(modem, profile);
      QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
      tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
      const tuner::BackupResult backup = rig.Backup();
      QVERIFY2(backup.report.Complete(), qPrintable(tuner::ReportText(backup.report)));
      QVERIFY(backup.file);
      QCOMPARE(backup.file->init_string, std::optional<QString>(QStringLiteral("S7=60")));
      text = tuner::SettingsFileText(*backup.file);
      for (const QByteArray& line : saved)
        QVERIFY2(text.contains('\n' + line + '\n'), text.constData());
      QVERIFY2(text.contains("\nat&w&w0&w1\n; Строка инициализации"), text.constData());
      rig.Close();
    }

    QVERIFY(QFile::remove(profile));
    Rig rig(modem, profile);
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::TransferReport report =
        rig.Restore(tuner::ParseSettingsFile(text), /*with_init_string=*/true);
    QVERIFY2(report.Complete(), qPrintable(tuner::ReportText(report)));
    QCOMPARE(tuner::ReadUserInit(*tuner::ChosenModemKeyPath()),
             std::optional<QString>(QStringLiteral("S7=60")));
    rig.Close();
    QVERIFY(rig.Modem().Stop());
    QCOMPARE(ReadFile(profile), before);
  }

  // Groups the firmware now in the modem lacks, or keeps in another register, are not sent.
  void Skips_data() {
    QTest::addColumn<tuner::SettingsFile>("file");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QByteArray>("never_sent");
    QTest::newRow("S218 onto S17")
        << FileOf("KTRV2", "33a", {"ATS91=12", "ATS216=5S218=3"}) << "or1"
        << QStringList{"Сигнал \"Линия занята\": пропущена — нет в файле",
                       "Уровень выходного сигнала модема: восстановлена и проверена",
                       "Дополнительно: пропущена — нет в файле",
                       "Русские регистры: пропущена — другой регистр: в файле S218, в модеме S17",
                       "Параметры скорости соединения: пропущена — нет в файле",
                       "Скорость тонального набора: пропущена — нет в файле"}
        << QByteArray("S216");
    QTest::newRow("onto a firmware without line adaptation")
        << FileOf("KTRV1", "13ab", {"ATS91=12", "ATS215=115"}) << "2200"
        << QStringList{"Уровень выходного сигнала модема: восстановлена и проверена",
                       "Дополнительно: пропущена — её нет у 2200",
                       "Скорость тонального набора: пропущена — нет в файле"}
        << QByteArray("S215");
  }
  void Skips() {
    QFETCH(tuner::SettingsFile, file);
    QFETCH(QString, firmware);
    QFETCH(QStringList, outcomes);
    QFETCH(QByteArray, never_sent);
    Rig rig({"--firmware", firmware});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::TransferReport report = rig.Restore(file);
    QCOMPARE(Outcomes(report), outcomes);
    QVERIFY(!report.Complete());
    QVERIFY(!rig.Modem().Transcript().contains(never_sent));
    QVERIFY(rig.Modem().Transcript().contains("ATS91=12\r"));
  }

  // A file of another series is not restored: nothing but the identification goes out.
  void AnotherModel() {
    Rig rig({"--firmware", "33a"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::TransferReport report = rig.Restore(FileOf("KTRV1", "13ab", {"ATS91=12"}));
    QVERIFY(report.stopped.contains(QStringLiteral("серии KTRV1, а этот модем — серии KTRV2")));
    QVERIFY(report.file_refused);
    QVERIFY(report.groups.isEmpty());
    QCOMPARE(rig.Modem().Transcript(), QByteArray("ATE1\rATI3\r"));
  }

  // The modem falls silent after its answer to ATS215?, cut off: the groups before stay restored,
  // the one it went silent in says so, and nothing more is sent, neither the next group's write
  // nor a store command.
  void ModemStopsAnswering() {
    Rig rig({"--firmware", "33a", "--answer-register", "S215=01"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::TransferReport report =
        rig.Restore(FileOf("KTRV2", "33a", test_settings_files::AllGroups()));
    QCOMPARE(Outcomes(report),
             (QStringList{"Сигнал \"Линия занята\": восстановлена и проверена",
                          "Уровень выходного сигнала модема: восстановлена и проверена",
                          "Дополнительно: не восстановлена — записана, но модем не ответил на "
                          "проверочное чтение",
                          "Русские регистры: не выполнена — модем перестал отвечать",
                          "Параметры скорости соединения: не выполнена — модем перестал отвечать",
                          "Скорость тонального набора: не выполнена — модем перестал отвечать",
                          "Остановлено: модем перестал отвечать"}));
    QVERIFY(rig.Modem().Transcript().endsWith("ATS215=115\rat&w&w0&w1\rATE1\rATS10?\rATS215?\r"));
  }

  // Backups that read nothing: nothing is sent after the silence, or after an answer that gives no
  // value, and there is no init string for a file that is not written.
  void BackupStops_data() {
    QTest::addColumn<QStringList>("modem");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QByteArray>("last_sent");
    QTest::newRow("silent after ATI3")
        << QStringList{"--firmware", "2200", "--silent-after", "2"}
        << QStringList{"Уровень выходного сигнала модема: не сохранена — модем не ответил",
                       "Скорость тонального набора: не выполнена — модем перестал отвечать",
                       "Остановлено: модем перестал отвечать"}
        << QByteArray("ATI3\rATE1\rATS10?\rATS91?\r");
    QTest::newRow("a stock modem, whose OK for S91 holds no value")
        << QStringList{"--stock"}
        << QStringList{"Уровень выходного сигнала модема: не сохранена — модем ответил на ATS91? "
                       "OK без значения",
                       "Параметры скорости соединения: не выполнена — ответ модема не разобран",
                       "Скорость тонального набора: не выполнена — ответ модема не разобран",
                       "Остановлено: ответ модема не разобран"}
        << QByteArray("ATI3\rATE1\rATS10?\rATS91?\r");
  }
  void BackupStops() {
    QFETCH(QStringList, modem);
    QFETCH(QStringList, outcomes);
    QFETCH(QByteArray, last_sent);
    Rig rig(modem);
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
    const tuner::BackupResult backup = rig.Backup();
    QCOMPARE(Outcomes(backup.report), outcomes);
    QVERIFY(backup.file);
    QVERIFY(!backup.file->init_string);
    QTest::qWait(200);
    QVERIFY2(rig.Modem().Transcript().endsWith(last_sent), rig.Modem().Transcript().constData());
  }

  // A group whose read gets ERROR is in the file as not saved, in the modem's words; the others
  // are saved.
  void GroupNotSaved() {
    Rig rig({"--firmware", "33a", "--error-register", "S215"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::BackupResult backup = rig.Backup();
    QVERIFY(!backup.report.Complete());
    QVERIFY(backup.file);
    const QString text = QString::fromUtf8(tuner::SettingsFileText(*backup.file));
    QVERIFY2(text.contains(QStringLiteral("; Дополнительно\n; не сохранена: модем ответил ERROR на "
                                          "ATS215?\n; Русские регистры\nATS216=")),
             qPrintable(text));
    QVERIFY(Outcomes(backup.report)
                .contains(QStringLiteral("Дополнительно: не сохранена — модем ответил ERROR на "
                                         "ATS215?")));
    QCOMPARE(tuner::ParseSettingsFile(text.toUtf8()).groups.size(), 5);
  }

  // Without an answer to the identification nothing more is sent and no file made.
  void NoAnswer() {
    Rig rig({"--no-answer"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::BackupResult backup = rig.Backup();
    QVERIFY(!backup.file);
    QCOMPARE(backup.report.stopped, QStringLiteral("модем не ответил на запрос модели (ATI3)"));
    QCOMPARE(rig.Modem().Transcript(), QByteArray("ATE1\rATI3\r"));
  }

  // Cancelled before a group: the read under way finishes, nothing more is sent, no file is made.
  void Cancelled() {
    Rig rig({"--firmware", "33a"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::BackupResult backup = rig.Backup([](const tuner::TransferStep& step) {
      return step.text != QStringLiteral("Чтение: Уровень выходного сигнала модема");
    });
    QVERIFY(!backup.file);
    QCOMPARE(backup.report.stopped, QStringLiteral("отменено"));
    QCOMPARE(backup.report.groups[0].result, GroupResult::kSaved);
    QCOMPARE(backup.report.groups[1].result, GroupResult::kNotDone);
    QVERIFY(rig.Modem().Transcript().endsWith("ATS207?\r"));
  }
};

QTEST_GUILESS_MAIN(TestSettingsTransfer)
#include "test_settings_transfer.moc"
