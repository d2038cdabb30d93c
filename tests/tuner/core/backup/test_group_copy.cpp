// What a settings file keeps of each group: the modem's values as it reported them, taken from
// the response buffer of the group's read (echoes and answers run together, line ends dropped),
// and the lines of a file read back, within the modem's limits rather than the controls'.
#include <QTest>

#include "tuner/core/backup/group_copy.h"

using tuner::AnswerError;
using tuner::CopiedValues;
using tuner::GroupCopy;
using tuner::SettingGroup;

// Test data columns keep their values by meta type, so the enum is declared before the first
// addColumn<SettingGroup>. The macro specializes a Qt template and has to stand outside any
// namespace.
Q_DECLARE_METATYPE(SettingGroup)

namespace {

// S218 is the second option register here, so an ATS216=…S17=… line does not fit a copy made by
// this helper. WriteCommands builds its own GroupCopy where a row needs S17.
GroupCopy CopyOf(SettingGroup group) { return GroupCopy(group, "S218"); }

// The last query of each group's read, which the answer is complete after.
QByteArray LastQuery(SettingGroup group) {
  // Transmit level and tone dialing both end on ATS91?; they differ in the query before it, ATS10?
  // or ATS11?. A buffer in the tables below has to contain the query returned here for its group.
  switch (group) {
    case SettingGroup::kBusySignal:
      return "ATS207?";
    case SettingGroup::kTransmitLevel:
      return "ATS91?";
    case SettingGroup::kLineAdaptation:
      return "ATS215?";
    case SettingGroup::kOptionRegisters:
      return "ATS218?";
    case SettingGroup::kSpeed:
      return "ATS210?";
    case SettingGroup::kToneDialing:
      return "ATS91?";
  }
  return {};
}

}  // namespace

// Follows a group's values through CopiedValues in both directions. FromAnswer fills them from a
// modem's answer, TakeLine and FromLines from a file; Lines turns them back into file text and
// WriteCommands into what is sent. Holds then compares a later read with what was written.
// GroupCopy knows the group's registers and their form, while CopiedValues carries the numbers and
// is passed between the calls.
class TestGroupCopy : public QObject {
  Q_OBJECT

 private slots:
  // Every value as the modem holds it, the ones no control can show included.
  void FromAnswer_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QList<QByteArray>>("lines");
    // Five answers end up in one file line, and the leading zeros stay: 030 is written as
    // S205=030. The other groups drop them, as the next row shows with 000 becoming 0.
    QTest::newRow("busy signal in the modem's three digits")
        << SettingGroup::kBusySignal
        << QByteArray("ATE1OKATS203?000OKATS204?255OKATS205?030OKATS206?045OKATS207?004OK")
        << QList<QByteArray>{"ATS203=000S204=255S205=030S206=045S207=004"};
    // The read also brings S10 as 014, but the group's line holds S91 alone.
    QTest::newRow("S91 of 0, beyond the slider's -3")
        << SettingGroup::kTransmitLevel << QByteArray("ATE1OKATS10?014OKATS91?000OK")
        << QList<QByteArray>{"ATS91=0"};
    QTest::newRow("S215 of 255, halves beyond the sliders")
        << SettingGroup::kLineAdaptation << QByteArray("ATE1OKATS10?014OKATS215?255OK")
        << QList<QByteArray>{"ATS215=255"};
    QTest::newRow("option registers")
        << SettingGroup::kOptionRegisters << QByteArray("ATE1OKATS216?005OKATS218?128OK")
        << QList<QByteArray>{"ATS216=5S218=128"};
    // Speed is the group with two lines, +MS first and S210 second. The text "+MS: " of the answer
    // becomes "AT+MS=", so the line is a command that can be sent as it stands.
    QTest::newRow("V90 with 33600 upstream, S210 of 0")
        << SettingGroup::kSpeed
        << QByteArray("ATE1OKAT+MS?+MS: V90,1,300,33600,300,56000OKATS210?000OK")
        << QList<QByteArray>{"AT+MS=V90,1,300,33600,300,56000", "ATS210=0"};
    QTest::newRow("V32B as the modem spells it, blanks after commas, automatic mode 7")
        << SettingGroup::kSpeed
        << QByteArray("ATE1OKAT+MS?+MS: V32B, 7, 4800, 9600, 4800, 9600OKATS210?013OK")
        << QList<QByteArray>{"AT+MS=V32B,7,4800,9600,4800,9600", "ATS210=13"};
    // S91 closes the read with 010 but is left out of the copy, since it belongs to the transmit
    // level group.
    QTest::newRow("S11 of 150, beyond the slider's 100")
        << SettingGroup::kToneDialing << QByteArray("ATE1OKATS11?150OKATS91?010OK")
        << QList<QByteArray>{"ATS11=150"};
  }
  void FromAnswer() {
    QFETCH(SettingGroup, group);
    QFETCH(QByteArray, buffer);
    QFETCH(QList<QByteArray>, lines);
    const GroupCopy copy = CopyOf(group);
    const std::optional<CopiedValues> values = copy.FromAnswer(buffer, LastQuery(group));
    // An empty optional means the answer is still incomplete, so it is ruled out before the
    // dereference below.
    QVERIFY(values);
    QCOMPARE(copy.Lines(*values), lines);
    // Until the final result of the last query has come, the answer is not complete.
    QVERIFY(!copy.FromAnswer(buffer.chopped(2), LastQuery(group)));
  }

  // A refusal comes in the modem's usual form, and a run may go on; anything else is no answer
  // a modem gives. Every reason quotes what came.
  void AnswerNotTaken_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("refusal");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a register the firmware lacks")
        << SettingGroup::kLineAdaptation << QByteArray("ATE1OKATS10?014OKATS215?ERROR") << true
        << QStringLiteral("модем ответил ERROR на ATS215?");
    // 300 has the three digits a register answer needs, so it is read as a value and then refused
    // for exceeding 255.
    QTest::newRow("a register above a byte")
        << SettingGroup::kToneDialing << QByteArray("ATE1OKATS11?300OKATS91?010OK") << true
        << QStringLiteral("модем сообщил S11 300: регистр не вмещает больше 255");
    // Both queries lack a value, but the reason names ATS11?, the first of them.
    QTest::newRow("a stock modem's OK without a value")
        << SettingGroup::kToneDialing << QByteArray("ATE1OKATS11?OKATS91?OK") << false
        << QStringLiteral("модем ответил на ATS11? OK без значения");
    // Two digits are not padded or read as 1: a lost character could have been any of the three.
    QTest::newRow("an answer cut short")
        << SettingGroup::kTransmitLevel << QByteArray("ATE1OKATS10?014OKATS91?01OK") << false
        << QStringLiteral("модем ответил на ATS91? «01», а не значением из трёх цифр");
    // The 005 stands in the buffer, but without the echo ATS216? before it nothing says which
    // query it answers. The complete S218 answer after it does not save the group.
    QTest::newRow("no echo of a query")
        << SettingGroup::kOptionRegisters << QByteArray("ATE1OK005OKATS218?003OK") << false
        << QStringLiteral("в ответе модема нет эха ATS216?");
    // S210 is answered properly here, yet the whole group is refused: no partial copy with S210
    // alone comes out.
    QTest::newRow("no +MS") << SettingGroup::kSpeed << QByteArray("ATE1OKAT+MS?ERRORATS210?003OK")
                            << true << QStringLiteral("модем ответил ERROR на AT+MS?");
    // The answer is well formed as +MS with six fields, so it counts as a refusal. The last row of
    // this table, where the text does not begin with +MS at all, does not.
    QTest::newRow("+MS of a protocol the tuner does not know")
        << SettingGroup::kSpeed
        << QByteArray("ATE1OKAT+MS?+MS: V22B,1,300,1200,300,1200OKATS210?003OK") << true
        << QStringLiteral(
               "модем сообщил «+MS: V22B,1,300,1200,300,1200» — +MS: протокол «V22B» "
               "не из известных тюнеру: V32, V32B, V34, V90, V92");
    QTest::newRow("+MS of five fields")
        << SettingGroup::kSpeed << QByteArray("ATE1OKAT+MS?+MS: V90,1,300,28800,300OKATS210?003OK")
        << true
        << QStringLiteral(
               "модем сообщил «+MS: V90,1,300,28800,300» — +MS: ожидается 6 значений "
               "через запятую, а не 5");
    QTest::newRow("something else than +MS")
        << SettingGroup::kSpeed << QByteArray("ATE1OKAT+MS?#@!garbageOKATS210?003OK") << false
        << QStringLiteral("модем ответил на AT+MS? «#@!garbage», а не «+MS: …»");
  }
  void AnswerNotTaken() {
    QFETCH(SettingGroup, group);
    QFETCH(QByteArray, buffer);
    QFETCH(bool, refusal);
    QFETCH(QString, reason);
    try {
      CopyOf(group).FromAnswer(buffer, LastQuery(group));
      // Reached when FromAnswer returns normally, even with an empty optional, so a bad answer
      // must be reported by throwing and not as one still incomplete.
      QFAIL("taken");
    } catch (const AnswerError& error) {
      QCOMPARE(error.Message(), reason);
      QCOMPARE(error.Refusal(), refusal);
    }
  }

  // A file's lines within the modem's limits, in the form the file writes them.
  void TakeLine_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("canonical");
    // Short numbers are padded to the form the modem reports: 40 becomes 040 and 0 becomes 000. A
    // file edited by hand and a fresh copy thus give the same text.
    QTest::newRow("busy signal kept in three digits")
        << SettingGroup::kBusySignal << QList<QByteArray>{"ATS203=40S204=255S205=0S206=045S207=4"}
        << QList<QByteArray>{"ATS203=040S204=255S205=000S206=045S207=004"};
    QTest::newRow("S91 outside the slider")
        << SettingGroup::kTransmitLevel << QList<QByteArray>{"ATS91=0"}
        << QList<QByteArray>{"ATS91=0"};
    // The missing S210 is neither an error nor filled in with a default; Lines simply gives no
    // line for it.
    QTest::newRow("a speed group of an old file: +MS as the window spelt it, no S210")
        << SettingGroup::kSpeed << QList<QByteArray>{"AT+MS=V32B,1,300,14400,300,14400"}
        << QList<QByteArray>{"AT+MS=V32B,1,300,14400,300,14400"};
    // Rates are taken as numbers, so 056000 comes back as 56000.
    QTest::newRow("+MS with a rate outside the window's list, S210 with its other bits")
        << SettingGroup::kSpeed
        << QList<QByteArray>{"AT+MS=V90,1,300,33600,300,056000", "ATS210=13"}
        << QList<QByteArray>{"AT+MS=V90,1,300,33600,300,56000", "ATS210=13"};
  }
  void TakeLine() {
    QFETCH(SettingGroup, group);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, canonical);
    const GroupCopy copy = CopyOf(group);
    CopiedValues values;
    // Each call adds to the same CopiedValues, so the two lines of a speed group end up together.
    for (const QByteArray& line : lines) copy.TakeLine(line, values);
    QCOMPARE(copy.Lines(values), canonical);
  }

  void LineRefused_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a register above a byte")
        << SettingGroup::kToneDialing << QByteArray("ATS11=256")
        << QStringLiteral("S11=256 вне диапазона от 0 до 255");
    // Places count from 1 and include the protocol: V90 is 1, 1 is 2, 300 is 3 and FAST is 4.
    QTest::newRow("a rate that is no number")
        << SettingGroup::kSpeed << QByteArray("AT+MS=V90,1,300,FAST,300,56000")
        << QStringLiteral("+MS: «FAST» на месте 4 — не число");
    // Everything after "ATS91=" is taken as the value, so 12S0=1 is no number and the line is
    // refused whole instead of being cut down to 12.
    QTest::newRow("another command after the group's")
        << SettingGroup::kTransmitLevel << QByteArray("ATS91=12S0=1")
        << QStringLiteral("S91: ожидается число от 0 до 255, а не «12S0=1»");
    QTest::newRow("S17 where the firmware has S218")
        << SettingGroup::kOptionRegisters << QByteArray("ATS216=5S17=3")
        << QStringLiteral("ожидается ATS216=…S218=…");
  }
  void LineRefused() {
    QFETCH(SettingGroup, group);
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    CopiedValues values;
    try {
      CopyOf(group).TakeLine(line, values);
      QFAIL("taken");
    } catch (const platform::Error& error) {
      QCOMPARE(error.Message(), reason);
    }
    // A refused line leaves the values untouched. In the S17 row the S216=5 part is fine by
    // itself, but it must not stay behind.
    QVERIFY(values.empty());
  }

  // Restoring sends the group's own write with the file's values: the busy signal its sequence
  // ending in ATZ, the others each line through SendAndStore.
  void WriteCommands_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QByteArray>("second_register");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("sent");
    // One file line becomes five commands, one per register, followed by the store command and the
    // reset. The values are padded on the way, 0 to 000 and 30 to 030.
    QTest::newRow("busy signal: its own sequence, values in the modem's form")
        << SettingGroup::kBusySignal << QByteArray("S218")
        << QList<QByteArray>{"ATS203=0S204=255S205=30S206=45S207=4"}
        << QList<QByteArray>{"ATS203=000", "ATS204=255", "ATS205=030", "ATS206=045",
                             "ATS207=004", "AT&w&w0&w1", "ATZ"};
    // The opposite of the busy signal: 000 from the file is sent as 0.
    QTest::newRow("transmit level beyond the slider")
        << SettingGroup::kTransmitLevel << QByteArray("S218") << QList<QByteArray>{"ATS91=000"}
        << QList<QByteArray>{"ATS91=0", "at&w&w0&w1"};
    QTest::newRow("line adaptation")
        << SettingGroup::kLineAdaptation << QByteArray("S218") << QList<QByteArray>{"ATS215=255"}
        << QList<QByteArray>{"ATS215=255", "at&w&w0&w1"};
    QTest::newRow("option registers of or1")
        << SettingGroup::kOptionRegisters << QByteArray("S17") << QList<QByteArray>{"ATS216=5S17=3"}
        << QList<QByteArray>{"ATS216=5S17=3", "at&w&w0&w1"};
    // The file gives S210 first, but +MS is sent first: the order comes from the group and not
    // from the file. The store command follows each setting, so it appears twice.
    QTest::newRow("speed, both settings, each stored")
        << SettingGroup::kSpeed << QByteArray("S218")
        << QList<QByteArray>{"ATS210=0", "AT+MS=V90,1,300,33600,300,56000"}
        << QList<QByteArray>{"AT+MS=V90,1,300,33600,300,56000", "at&w&w0&w1", "ATS210=0",
                             "at&w&w0&w1"};
    // Without a +MS line there is no +MS command, and the modem's present setting is not
    // overwritten.
    QTest::newRow("speed, the symbol rate alone")
        << SettingGroup::kSpeed << QByteArray("S218") << QList<QByteArray>{"ATS210=4"}
        << QList<QByteArray>{"ATS210=4", "at&w&w0&w1"};
    QTest::newRow("tone dialing beyond the slider")
        << SettingGroup::kToneDialing << QByteArray("S218") << QList<QByteArray>{"ATS11=150"}
        << QList<QByteArray>{"ATS11=150", "at&w&w0&w1"};
  }
  void WriteCommands() {
    QFETCH(SettingGroup, group);
    QFETCH(QByteArray, second_register);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, sent);
    const GroupCopy copy(group, second_register);
    QCOMPARE(copy.WriteCommands(copy.FromLines(lines)), sent);
  }

  // The check read must report the same numbers, the protocol in any case; what was not written
  // is not compared.
  void Checks() {
    const GroupCopy speed = CopyOf(SettingGroup::kSpeed);
    CopiedValues written;
    // The lower-case b is kept as the file has it and goes into the command below; case is set
    // aside only in the comparison by Holds.
    speed.TakeLine("AT+MS=V32b,1,300,14400,300,14400", written);
    QCOMPARE(speed.WriteCommands(written),
             (QList<QByteArray>{"AT+MS=V32b,1,300,14400,300,14400", "at&w&w0&w1"}));
    // The read also reports S210 as 003, a value that was not written. The optional can be
    // dereferenced at once because the buffer ends with the final OK of ATS210?.
    const CopiedValues read =
        *speed.FromAnswer("ATE1OKAT+MS?+MS: V32B,1,300,14400,300,14400OKATS210?003OK", "ATS210?");
    QVERIFY(speed.Holds(read, written));  // S210 was not written: not compared
    CopiedValues other = written;
    // Taking a second +MS line replaces the first one in the copy. One rate changes from 14400 to
    // 9600, and that single difference is enough for Holds to fail.
    speed.TakeLine("AT+MS=V32B,1,300,9600,300,14400", other);
    QVERIFY(!speed.Holds(read, other));
  }
};

QTEST_GUILESS_MAIN(TestGroupCopy)
#include "test_group_copy.moc"
