// The settings file: the text a backup writes, what reading takes from a file, and the bad files
// that reading refuses with the line and the reason.
#include <QTest>

#include "tests/tuner/settings_files.h"
#include "tuner/core/backup/settings_file.h"

using tuner::SettingGroup;
using tuner::SettingsFile;
using tuner::SettingsFileGroup;

namespace {

// The error of ParseSettingsFile, or nothing when it reads the file.
std::optional<tuner::SettingsFileError> Refusal(const QByteArray& bytes) {
  // The parsed file is dropped, as only the refusal matters here. Just SettingsFileError is
  // caught: another exception type passes through and fails the test instead of counting as a
  // refusal.
  try {
    tuner::ParseSettingsFile(bytes);
  } catch (const tuner::SettingsFileError& error) {
    // Copied into the optional, so the error outlives the handler and the caller can still ask it
    // for line and reason.
    return error;
  }
  return std::nullopt;
}

// The file that Text() writes out and ReadsWhatWasWritten() reads back, so a change here has to be
// repeated in the expected text of Text().
SettingsFile Saved33a() {
  SettingsFile file;
  file.model = QStringLiteral("Zentrik KTRV2");
  file.series = QStringLiteral("KTRV2");
  file.firmware = QStringLiteral("33a");
  file.port = QStringLiteral("COM3");
  file.saved_at = QStringLiteral("2026-05-01 12:00:00");
  // The braces hold the group, its command lines and the reason it was not saved. The group with a
  // reason has no lines and stands at index 2, which ReadsWhatWasWritten() relies on. kSpeed has
  // two commands, which the text puts on two lines.
  file.groups = {{SettingGroup::kBusySignal, {"ATS203=040S204=070S205=030S206=045S207=004"}, {}},
                 {SettingGroup::kTransmitLevel, {"ATS91=10"}, {}},
                 {SettingGroup::kLineAdaptation, {}, QStringLiteral("модем не ответил")},
                 {SettingGroup::kOptionRegisters, {"ATS216=5S218=3"}, {}},
                 {SettingGroup::kSpeed, {"AT+MS=V90,1,300,28800,300,56000", "ATS210=3"}, {}},
                 {SettingGroup::kToneDialing, {"ATS11=95"}, {}}};
  // The semicolon also opens a remark, and the Cyrillic letter takes more than one byte in UTF-8;
  // both have to survive writing and reading.
  file.init_string = QStringLiteral("S7=60;Ж");
  return file;
}

}  // namespace

// Qt Test runs a slot such as Reads() once for each row that its _data slot adds. Text() pins the
// written form, ReadsWhatWasWritten() ties writing to reading, and the table-driven slots give the
// reader files built by the shared helpers.
class TestSettingsFile : public QObject {
  Q_OBJECT

 private slots:
  // One command line per group under its caption, the init string as a remark, so that a terminal
  // could replay the file.
  void Text() {
    // The text is compared whole, so a changed caption, a moved group or a different line end
    // fails. Everything but the commands starts with a semicolon.
    QCOMPARE(QString::fromUtf8(tuner::SettingsFileText(Saved33a())),
             QStringLiteral("; Ovrelin v 5.20: настройки модема\n"
                            "; Модель: Zentrik KTRV2\n"
                            "; Серия: KTRV2\n"
                            "; Микропрограмма: 33a\n"
                            "; Порт: COM3\n"
                            "; Сохранено: 2026-05-01 12:00:00\n"
                            "; Сигнал \"Линия занята\"\n"
                            "ATS203=040S204=070S205=030S206=045S207=004\n"
                            "; Уровень выходного сигнала модема\n"
                            "ATS91=10\n"
                            "; Дополнительно\n"
                            "; не сохранена: модем не ответил\n"
                            "; Русские регистры\n"
                            "ATS216=5S218=3\n"
                            "; Параметры скорости соединения\n"
                            "AT+MS=V90,1,300,28800,300,56000\n"
                            "ATS210=3\n"
                            "; Скорость тонального набора\n"
                            "ATS11=95\n"
                            "; Строка инициализации выбранного модема, восстанавливается только "
                            "по согласию пользователя\n"
                            "; USERINIT=S7=60;Ж\n"
                            "; Конец файла настроек\n"));
  }

  // Texts from elsewhere stay on their comment line.
  void TextKeepsOtherTextsOnTheirLines() {
    // Series and firmware stay unset, which the text has to show as "не определена".
    SettingsFile file;
    file.model = QStringLiteral("Модем\nATZ");
    // CR and LF each turn into one blank, hence the two blanks expected between ERROR and ATS0=1.
    // Left as a line break, ATS0=1 would stand on a line of its own and look like a command to
    // send.
    file.groups = {{SettingGroup::kToneDialing, {}, QStringLiteral("ERROR\r\nATS0=1")}};
    const QByteArray text = tuner::SettingsFileText(file);
    QVERIFY(text.contains("; Модель: Модем ATZ\n"));
    QVERIFY(text.contains("; не сохранена: ERROR  ATS0=1\n"));
    QVERIFY(text.contains("; Серия: не определена\n; Микропрограмма: не определена\n"));
  }

  // What a written file reads back as; the reasons of groups not saved stay remarks.
  void ReadsWhatWasWritten() {
    SettingsFile expected = Saved33a();
    // Index 2 is kLineAdaptation, whose reason is written as a remark only, so reading gives no
    // group for it. The other groups and the header fields must come back equal.
    expected.groups.removeAt(2);
    QCOMPARE(tuner::ParseSettingsFile(tuner::SettingsFileText(Saved33a())), expected);
  }

  // Each row streams its values in the order of the columns. A bare literal becomes a QString, so
  // the QByteArray columns need the type spelled out.
  void Reads_data() {
    using test_settings_files::AllGroups;
    using test_settings_files::File;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QList<SettingGroup>>("groups");
    QTest::addColumn<QByteArray>("options_line");
    QTest::addColumn<QString>("init_string");  // "-" for none

    // The order in which the reader is expected to list the groups, whatever their order in the
    // file.
    const QList<SettingGroup> all = {SettingGroup::kBusySignal,     SettingGroup::kTransmitLevel,
                                     SettingGroup::kLineAdaptation, SettingGroup::kOptionRegisters,
                                     SettingGroup::kSpeed,          SettingGroup::kToneDialing};
    const QByteArray whole = File("KTRV2", "33a", AllGroups());
    QTest::newRow("every group of 33a")
        << whole << "33a" << all << QByteArray("ATS216=5S218=3") << "-";
    // Changing crlf leaves whole as it was, because QByteArray detaches its shared data on the
    // first write.
    QByteArray crlf = whole;
    crlf.replace("\n", "\r\n");
    QTest::newRow("CR LF line ends") << crlf << "33a" << all << QByteArray("ATS216=5S218=3") << "-";
    QTest::newRow("S17 of or1") << File("KTRV2", "or1", AllGroups("S17")) << "or1" << all
                                << QByteArray("ATS216=5S17=3") << "-";
    // ATS11=70 comes before ATS91=12 in the file, yet kTransmitLevel is expected before
    // kToneDialing: the result does not follow the file's order.
    QTest::newRow("groups in another order, blank lines and remarks")
        << File("KTRV2", "33a", {"ATS11=70", "", "; мой комментарий", "ATS91=12", ""}) << "33a"
        << QList<SettingGroup>{SettingGroup::kTransmitLevel, SettingGroup::kToneDialing}
        << QByteArray() << "-";
    // The words written for an unset firmware read back as an empty string, not as a firmware of
    // that name.
    QTest::newRow("an unidentified modem's groups")
        << File("не определена", "не определена",
                {"ATS91=12", "AT+MS=V34,1,2400,33600,2400,33600", "ATS11=70"})
        << ""
        << QList<SettingGroup>{SettingGroup::kTransmitLevel, SettingGroup::kSpeed,
                               SettingGroup::kToneDialing}
        << QByteArray() << "-";
    // A caption followed by a reason and no command is accepted and yields no group.
    QTest::newRow("a group not saved")
        << File("KTRV2", "33a", {"; Дополнительно", "; не сохранена: модем не ответил"}) << "33a"
        << QList<SettingGroup>() << QByteArray() << "-";
    // A USERINIT remark with nothing after the equals sign means a saved empty string, which
    // differs from having no such remark.
    QTest::newRow("init string, empty") << File("KTRV2", "33a", {"; USERINIT="}) << "33a"
                                        << QList<SettingGroup>() << QByteArray() << "";
    // The value is everything after the equals sign, so its leading blank and its own semicolon
    // stay.
    QTest::newRow("init string with blanks, semicolons and Cyrillic")
        << File("KTRV2", "33a", {"; USERINIT= S7=60; набор"}) << "33a" << QList<SettingGroup>()
        << QByteArray() << " S7=60; набор";
  }
  void Reads() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, firmware);
    QFETCH(QList<SettingGroup>, groups);
    QFETCH(QByteArray, options_line);
    QFETCH(QString, init_string);

    const SettingsFile file = tuner::ParseSettingsFile(bytes);
    QCOMPARE(file.firmware, firmware);
    QList<SettingGroup> read;
    for (const SettingsFileGroup& group : file.groups) read << group.group;
    QCOMPARE(read, groups);
    // value(0) gives an empty QByteArray when there are no lines, which matches the rows without
    // option registers.
    QCOMPARE(file.LinesOf(SettingGroup::kOptionRegisters).value(0), options_line);
    // The dash replaces a missing init string only, so an empty one still compares as empty.
    QCOMPARE(file.init_string.value_or(QStringLiteral("-")), init_string);
  }

  void Refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("cause");
    // The causes are UTF-8 bytes and have to be decoded before they are compared with a QString.
    for (const test_settings_files::BadFile& bad : test_settings_files::BadFiles())
      QTest::newRow(bad.name) << bad.bytes << bad.line << QString::fromUtf8(bad.cause);
  }
  void Refused() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, cause);
    const std::optional<tuner::SettingsFileError> error = Refusal(bytes);
    // QVERIFY2 leaves the function on failure, so the lines below dereference an error that
    // exists.
    QVERIFY2(error, "read as a settings file");
    QCOMPARE(error->Line(), line);
    // The cause is a part of the reason, so the wording around it may change without touching the
    // table.
    QVERIFY2(error->Reason().contains(cause), qPrintable(error->Reason()));
    QCOMPARE(error->Message(), QStringLiteral("строка %1: %2").arg(line).arg(error->Reason()));
  }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
