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

// Every group, tuned away from the simulator's factory values; the second option register as
// `second`.
QByteArray TunedProfiles(const QByteArray& second) {
  QByteArray profile = "S203=41\nS204=71\nS205=31\nS206=46\nS207=5\nS91=12\nS215=115\nS216=5\n" +
                       second + "=3\nS210=4\nS11=70\n+MS=V92,0,300,48000,300,56000\n";
  return "[profile0]\n" + profile + "[profile1]\n" + profile;
}

// What the backup of the tuned modem saves: the command lines of AllGroups().
QList<QByteArray> Commands(const QList<QByteArray>& lines) {
  QList<QByteArray> commands;
  for (const QByteArray& line : lines)
    if (line.startsWith("AT")) commands << line;
  return commands;
}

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
  // The port closed, as when the program ends.
  void Close() { session_.Shutdown(); }

 private:
  test_support::ModemSim modem_;
  test_support::TempHive hive_;
  test_support::RecordingSessionObserver observer_;
  tuner::CommandSession session_{observer_};
};

}  // namespace

class TestSettingsTransfer : public QObject {
  Q_OBJECT

 private slots:
  // Save, lose the stored profiles, restore: the modem stores the saved values again, and the
  // init string comes back into USERINIT.
  void RoundTrip_data() {
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QByteArray>("second_register");
    QTest::newRow("33a, with S218") << "33a" << QByteArray("S218");
    QTest::newRow("or1, with S17") << "or1" << QByteArray("S17");
  }
  void RoundTrip() {
    QFETCH(QString, firmware);
    QFETCH(QByteArray, second_register);
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("profiles"));
    QFile tuned(profile);
    QVERIFY(tuned.open(QIODevice::WriteOnly));
    tuned.write(TunedProfiles(second_register));
    tuned.close();
    const QList<QByteArray> saved = Commands(test_settings_files::AllGroups(second_register));

    QByteArray text;
    {
      Rig rig({"--firmware", firmware}, profile);
      QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
      tuner::StoreUserInit(*tuner::ChosenModemKeyPath(), QStringLiteral("S7=60"));
      QStringList steps;
      const tuner::BackupResult backup = rig.Backup([&](const tuner::TransferStep& step) {
        steps << step.text;
        return true;
      });
      QVERIFY2(backup.report.Complete(), qPrintable(tuner::ReportText(backup.report)));
      QCOMPARE(steps,
               (QStringList{"Определение модели модема", "Чтение: Сигнал \"Линия занята\"",
                            "Чтение: Уровень выходного сигнала модема", "Чтение: Дополнительно",
                            "Чтение: Русские регистры", "Чтение: Параметры скорости соединения",
                            "Чтение: Скорость тонального набора"}));
      QVERIFY(backup.file);
      QCOMPARE(backup.file->firmware, firmware);
      QList<QByteArray> lines;
      for (const tuner::SettingsFileGroup& group : backup.file->groups) lines << group.lines;
      QCOMPARE(lines, saved);
      QCOMPARE(backup.file->init_string, std::optional<QString>(QStringLiteral("S7=60")));
      text = tuner::SettingsFileText(*backup.file);
      rig.Close();
    }

    QVERIFY(QFile::remove(profile));  // the update resets the modem to its factory settings
    Rig rig({"--firmware", firmware}, profile);
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::TransferReport report =
        rig.Restore(tuner::ParseSettingsFile(text), /*with_init_string=*/true);
    QVERIFY2(report.Complete(), qPrintable(tuner::ReportText(report)));
    for (const tuner::GroupOutcome& outcome : report.groups)
      QCOMPARE(outcome.result, GroupResult::kRestored);
    QCOMPARE(report.groups.size(), 6);
    QCOMPARE(tuner::ReadUserInit(*tuner::ChosenModemKeyPath()),
             std::optional<QString>(QStringLiteral("S7=60")));
    rig.Close();
    QFile stored(profile);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray profiles = stored.readAll();
    const QList<QByteArray> stored_values = {"S203=41",  "S207=5", "S91=12",
                                             "S215=115", "S216=5", second_register + "=3",
                                             "S210=4",   "S11=70", "+MS=V92,0,300,48000,300,56000"};
    for (const QByteArray& value : stored_values)  // in both profiles
      QVERIFY2(profiles.count("\n" + value + "\n") == 2, value.constData());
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
    QVERIFY(report.groups.isEmpty());
    QCOMPARE(rig.Modem().Transcript(), QByteArray("ATE1\rATI3\r"));
  }

  // The modem falls silent after its answer to ATS215?: the groups before stay restored, the one
  // it went silent in and the next say so, the rest are not done, and every command that went
  // out went out whole.
  void ModemStopsAnswering() {
    Rig rig({"--firmware", "33a", "--answer-register", "S215=01"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::TransferReport report =
        rig.Restore(FileOf("KTRV2", "33a", test_settings_files::AllGroups()));
    const QStringList outcomes = Outcomes(report);
    QCOMPARE(outcomes.size(), 7);
    QCOMPARE(outcomes[0], QStringLiteral("Сигнал \"Линия занята\": восстановлена и проверена"));
    QCOMPARE(outcomes[1],
             QStringLiteral("Уровень выходного сигнала модема: восстановлена и проверена"));
    QCOMPARE(outcomes[2], QStringLiteral("Дополнительно: не восстановлена — записана, но "
                                         "проверочное чтение не удалось: '01' is not a valid "
                                         "integer value"));
    QCOMPARE(outcomes[3],
             QStringLiteral("Русские регистры: не восстановлена — модем не ответил на запись"));
    QCOMPARE(
        outcomes[4],
        QStringLiteral("Параметры скорости соединения: не выполнена — модем перестал отвечать"));
    QCOMPARE(outcomes[5],
             QStringLiteral("Скорость тонального набора: не выполнена — модем перестал отвечать"));
    QCOMPARE(outcomes[6], QStringLiteral("Остановлено: модем перестал отвечать"));
    const QByteArray transcript = rig.Modem().Transcript();
    QVERIFY(transcript.endsWith("ATS216=5S218=3\rat&w&w0&w1\r"));
  }

  // A group whose read fails is in the file as not saved; the others are saved.
  void GroupNotSaved() {
    Rig rig({"--firmware", "33a", "--error-register", "S215"});
    QVERIFY2(rig.Started(), rig.Modem().ErrorOutput().constData());
    const tuner::BackupResult backup = rig.Backup();
    QVERIFY(!backup.report.Complete());
    QVERIFY(backup.file);
    const QString text = QString::fromUtf8(tuner::SettingsFileText(*backup.file));
    QVERIFY2(text.contains(QStringLiteral("; Дополнительно\n; не сохранена: 'ERR' is not a valid "
                                          "integer value\n; Русские регистры\nATS216=")),
             qPrintable(text));
    QVERIFY(Outcomes(backup.report)
                .contains(QStringLiteral(
                    "Дополнительно: не сохранена — 'ERR' is not a valid integer value")));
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
