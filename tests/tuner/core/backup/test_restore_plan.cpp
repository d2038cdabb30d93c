// What a restore does with each group before anything is sent: written when the firmware now in
// the modem has the group and the register names agree, else skipped with the reason; and a file
// of another series not at all.
#include <QTest>

#include "tests/tuner/settings_files.h"
#include "tuner/core/backup/restore_plan.h"

using tuner::GroupResult;
using tuner::SettingGroup;

namespace {

// The file is built as text and goes through ParseSettingsFile, so the plans below work on what
// the parser yields and not on a structure filled in by hand.
tuner::SettingsFile FileOf(const QByteArray& series, const QByteArray& firmware,
                           const QList<QByteArray>& body) {
  return tuner::ParseSettingsFile(test_settings_files::File(series, firmware, body));
}

// "Русские регистры: skipped" and the like, one per planned group, for comparing.
QStringList Outcomes(const QList<tuner::PlannedGroup>& plan) {
  QStringList outcomes;
  for (const tuner::PlannedGroup& planned : plan) {
    // kRestored in the skipped field means the group is not skipped. kNotInFile gets a fixed text
    // here; for other results the plan's own reason is shown, so the rows compare its exact
    // wording.
    const QString what = planned.skipped == GroupResult::kRestored ? QStringLiteral("written")
                         : planned.skipped == GroupResult::kNotInFile
                             ? QStringLiteral("not in file")
                             : planned.why;
    outcomes << tuner::GroupCaption(planned.group) + QStringLiteral(": ") + what;
  }
  return outcomes;
}

}  // namespace

// Takes a restore through its two decisions. PlanRestore sorts a parsed file's groups into written
// and skipped and prepares the commands, while ModelRefusal judges the file as a whole by its
// series. Neither sends anything: both get the file and a description of the modem, series first
// and firmware second, where an empty string stands for not identified.
class TestRestorePlan : public QObject {
  Q_OBJECT

 private slots:
  void Plan_data() {
    using test_settings_files::AllGroups;
    QTest::addColumn<tuner::SettingsFile>("file");
    QTest::addColumn<QString>("modem_firmware");
    QTest::addColumn<QStringList>("outcomes");
    QTest::newRow("the same firmware: every group")
        << FileOf("KTRV2", "33a", AllGroups()) << "33a"
        << QStringList{"Сигнал \"Линия занята\": written",
                       "Уровень выходного сигнала модема: written",
                       "Дополнительно: written",
                       "Русские регистры: written",
                       "Параметры скорости соединения: written",
                       "Скорость тонального набора: written"};
    // The plan still has six entries for a file with two groups, in the same order as above. S216
    // exists on both sides, but the pair is skipped whole because its second register is S218 in
    // the file and S17 in or1.
    QTest::newRow("S218 onto S17: another register")
        << FileOf("KTRV2", "33a", {"ATS91=12", "ATS216=5S218=3"}) << "or1"
        << QStringList{"Сигнал \"Линия занята\": not in file",
                       "Уровень выходного сигнала модема: written",
                       "Дополнительно: not in file",
                       "Русские регистры: другой регистр: в файле S218, в модеме S17",
                       "Параметры скорости соединения: not in file",
                       "Скорость тонального набора: not in file"};
    QTest::newRow("onto 2200: the groups it lacks are skipped")
        << FileOf("KTRV1", "13ab", AllGroups()) << "2200"
        << QStringList{"Сигнал \"Линия занята\": её нет у 2200",
                       "Уровень выходного сигнала модема: written",
                       "Дополнительно: её нет у 2200",
                       "Русские регистры: её нет у 2200",
                       "Параметры скорости соединения: её нет у 2200",
                       "Скорость тонального набора: written"};
    // An empty firmware is not treated like 2200: the speed group is written here and skipped
    // there.
    QTest::newRow("onto an unidentified modem: the groups every firmware has")
        << FileOf("KTRV2", "33a", AllGroups()) << ""
        << QStringList{"Сигнал \"Линия занята\": её нет у неизвестной микропрограммы",
                       "Уровень выходного сигнала модема: written",
                       "Дополнительно: её нет у неизвестной микропрограммы",
                       "Русские регистры: её нет у неизвестной микропрограммы",
                       "Параметры скорости соединения: written",
                       "Скорость тонального набора: written"};
  }
  void Plan() {
    QFETCH(tuner::SettingsFile, file);
    QFETCH(QString, modem_firmware);
    QFETCH(QStringList, outcomes);
    // The modem's series is left empty, so the outcomes rest on its firmware and the file. A
    // difference of series is tested apart, in ModelRefusal.
    QCOMPARE(Outcomes(tuner::PlanRestore(file, {QString(), modem_firmware})), outcomes);
  }

  // A group written sends what its "Записать" sends.
  void WrittenCommands() {
    const auto plan =
        tuner::PlanRestore(FileOf("KTRV2", "or1", {"ATS216=5S17=3"}), {"KTRV2", "or1"});
    // Option registers are the fourth group of the plan, hence index 3. The group is compared
    // first, so a changed order shows up here and not as puzzling commands in the next line.
    QCOMPARE(plan[3].group, SettingGroup::kOptionRegisters);
    QCOMPARE(plan[3].commands, (QList<QByteArray>{"ATS216=5S17=3", "at&w&w0&w1"}));
  }

  void ModelRefusal_data() {
    QTest::addColumn<QByteArray>("file_series");
    QTest::addColumn<QString>("modem_series");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same series") << QByteArray("KTRV2") << "KTRV2" << false;
    QTest::newRow("another series") << QByteArray("KTRV1") << "KTRV2" << true;
    // A refusal needs two known series that differ. With either side unidentified there is nothing
    // to contradict, and the restore may go on.
    QTest::newRow("modem not identified") << QByteArray("KTRV1") << "" << false;
    QTest::newRow("file from an unidentified modem")
        << QByteArray("не определена") << "KTRV2" << false;
  }
  void ModelRefusal() {
    QFETCH(QByteArray, file_series);
    QFETCH(QString, modem_series);
    QFETCH(bool, refused);
    // The file's firmware is chosen to go with its series, 13ab for KTRV1 and 33a for KTRV2. The
    // modem's firmware stays empty below, so the series is what decides.
    const QByteArray firmware = file_series == "KTRV1"   ? "13ab"
                                : file_series == "KTRV2" ? "33a"
                                                         : "не определена";
    const QString refusal =
        tuner::ModelRefusal(FileOf(file_series, firmware, {}), {modem_series, QString()});
    // An empty string means no refusal; the wording of a refusal is not compared.
    QCOMPARE(!refusal.isEmpty(), refused);
  }
};

QTEST_GUILESS_MAIN(TestRestorePlan)
#include "test_restore_plan.moc"
