// Each group's rules in the settings file's lines: what a read's answer saves, and what restoring
// a line sends. A line is what the group's "Записать" sends, the values as its box holds them
// after the read (clamped, refilled, or left out as the box would).
#include <QTest>

#include "tuner/core/firmware/gating_table.h"
#include "tuner/core/groups/setting_group.h"

using tuner::SettingGroup;
using Lines = QList<QByteArray>;

class TestGroupRules : public QObject {
  Q_OBJECT

 private slots:
  // `lines` empty with `complete` false: the answer is not complete yet.
  void AnswerLines_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<Lines>("lines");
    // The buffer is the whole exchange run together: each query's echo, its value and OK. The five
    // values go into one AT line with their zeros untouched.
    QTest::newRow("busy signal, leading zeros kept")
        << SettingGroup::kBusySignal << "33a"
        << QByteArray("ATE1OKATS203?040OKATS204?070OKATS205?030OKATS206?045OKATS207?004OK") << true
        << Lines{"ATS203=040S204=070S205=030S206=045S207=004"};
    // 25 is clamped to 20. The S10 value is in the answer but is not saved, as it is not what the
    // group writes.
    QTest::newRow("transmit level beyond the slider's end")
        << SettingGroup::kTransmitLevel << "33a" << QByteArray("ATE1OKATS10?014OKATS91?025OK")
        << true << Lines{"ATS91=20"};
    QTest::newRow("transmit level before its echo")
        << SettingGroup::kTransmitLevel << "33a" << QByteArray("ATE1OKATS10?014OK") << false
        << Lines{};
    QTest::newRow("tone dialing beyond the slider's end")
        << SettingGroup::kToneDialing << "33a" << QByteArray("ATE1OKATS11?150OKATS91?010OK") << true
        << Lines{"ATS11=100"};
    // 17 is 1 * 16 + 1: each half of the register holds one slider, and 1 is its left end.
    QTest::newRow("line adaptation 000: both sliders at their left end")
        << SettingGroup::kLineAdaptation << "33a" << QByteArray("ATE1OKATS10?014OKATS215?000OK")
        << true << Lines{"ATS215=17"};
    // 300 = 2 * 128 + 44 and 999 = 7 * 128 + 103: what is saved is the low seven bits, not the low
    // byte, which for 999 would be 231.
    QTest::newRow("option registers above 255, as the check boxes show them")
        << SettingGroup::kOptionRegisters << "33a" << QByteArray("ATE1OKATS216?300OKATS218?999OK")
        << true << Lines{"ATS216=44S218=103"};
    // The firmware decides the second register: S17 here, S218 for 33a. Unlike the busy signal's,
    // these values lose their leading zeros.
    QTest::newRow("option registers of or1")
        << SettingGroup::kOptionRegisters << "or1" << QByteArray("ATE1OKATS216?005OKATS17?003OK")
        << true << Lines{"ATS216=5S17=3"};
    QTest::newRow("speed") << SettingGroup::kSpeed << "33a"
                           << QByteArray("ATE1OKAT+MS?+MS: V92,0,300,48000,300,56000OKATS210?004OK")
                           << true << Lines{"AT+MS=V92,0,300,48000,300,56000", "ATS210=4"};
    // 33600 is replaced by 75, and the other fields stay as they were read.
    QTest::newRow("speed with a rate the protocol's list lacks: its first entry")
        << SettingGroup::kSpeed << "33a"
        << QByteArray("ATE1OKAT+MS?+MS: V90,1,300,33600,300,56000OKATS210?003OK") << true
        << Lines{"AT+MS=V90,1,300,75,300,56000", "ATS210=3"};
    // The second field is 2 where the other rows have 0 or 1. The answer is still complete, but
    // +MS is left out and only S210 is saved.
    QTest::newRow("speed with no automatic mode to choose: the symbol rate alone")
        << SettingGroup::kSpeed << "33a"
        << QByteArray("ATE1OKAT+MS?+MS: V90,2,300,28800,300,56000OKATS210?003OK") << true
        << Lines{"ATS210=3"};
  }
  void AnswerLines() {
    QFETCH(SettingGroup, group);
    QFETCH(QString, firmware);
    QFETCH(QByteArray, buffer);
    QFETCH(bool, complete);
    QFETCH(Lines, lines);
    const std::optional<Lines> read = tuner::RulesOf(group, firmware)->AnswerLines(buffer);
    // Checked apart from the lines, as value_or() makes an incomplete answer look like a complete
    // one with no lines.
    QCOMPARE(read.has_value(), complete);
    QCOMPARE(read.value_or(Lines{}), lines);
  }

  void Restoring_data() {
    QTest::addColumn<SettingGroup>("group");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Lines>("canonical");
    QTest::addColumn<Lines>("sent");
    // The single line is split into one command per register, with 40 padded to 040 and 4 to 004.
    // This group stores with upper-case AT and then sends ATZ; the others use lower case and no
    // ATZ, and the byte comparison minds the case.
    QTest::newRow("busy signal: its own sequence, values in the modem's form")
        << SettingGroup::kBusySignal << "33a" << Lines{"ATS203=40S204=70S205=30S206=45S207=4"}
        << Lines{"ATS203=040S204=070S205=030S206=045S207=004"}
        << Lines{"ATS203=040", "ATS204=070", "ATS205=030", "ATS206=045",
                 "ATS207=004", "AT&w&w0&w1", "ATZ"};
    QTest::newRow("transmit level") << SettingGroup::kTransmitLevel << "33a" << Lines{"ATS91=012"}
                                    << Lines{"ATS91=12"} << Lines{"ATS91=12", "at&w&w0&w1"};
    QTest::newRow("line adaptation") << SettingGroup::kLineAdaptation << "33a" << Lines{"ATS215=85"}
                                     << Lines{"ATS215=85"} << Lines{"ATS215=85", "at&w&w0&w1"};
    QTest::newRow("option registers of or1")
        << SettingGroup::kOptionRegisters << "or1" << Lines{"ATS216=5S17=3"}
        << Lines{"ATS216=5S17=3"} << Lines{"ATS216=5S17=3", "at&w&w0&w1"};
    // S210 comes first in the input, but +MS is put ahead of it in both results, and each setting
    // is followed by a store command of its own.
    QTest::newRow("speed, both settings, each stored")
        << SettingGroup::kSpeed << "33a" << Lines{"ATS210=4", "AT+MS=V92,0,300,48000,300,56000"}
        << Lines{"AT+MS=V92,0,300,48000,300,56000", "ATS210=4"}
        << Lines{"AT+MS=V92,0,300,48000,300,56000", "at&w&w0&w1", "ATS210=4", "at&w&w0&w1"};
    QTest::newRow("speed, the symbol rate alone")
        << SettingGroup::kSpeed << "33a" << Lines{"ATS210=4"} << Lines{"ATS210=4"}
        << Lines{"ATS210=4", "at&w&w0&w1"};
    QTest::newRow("tone dialing") << SettingGroup::kToneDialing << "33a" << Lines{"ATS11=70"}
                                  << Lines{"ATS11=70"} << Lines{"ATS11=70", "at&w&w0&w1"};
  }
  void Restoring() {
    QFETCH(SettingGroup, group);
    QFETCH(QString, firmware);
    QFETCH(Lines, lines);
    QFETCH(Lines, canonical);
    QFETCH(Lines, sent);
    const auto rules = tuner::RulesOf(group, firmware);
    for (const QByteArray& line : lines) rules->CheckLine(line);
    QCOMPARE(rules->CanonicalLines(lines), canonical);
    // Given the lines as the row has them, not the canonical ones, so WriteCommands() has to order
    // and pad by itself.
    QCOMPARE(rules->WriteCommands(lines), sent);
  }

  void GroupOfLine_data() {
    QTest::addColumn<QByteArray>("line");
    // An int, not the enum, so that -1 can stand for an empty optional.
    QTest::addColumn<int>("group");  // -1: none
    QTest::newRow("busy signal") << QByteArray("ATS203=040")
                                 << static_cast<int>(SettingGroup::kBusySignal);
    QTest::newRow("+MS") << QByteArray("AT+MS=V90") << static_cast<int>(SettingGroup::kSpeed);
    QTest::newRow("S210") << QByteArray("ATS210=3") << static_cast<int>(SettingGroup::kSpeed);
    // A match on the first characters would take S2 for the start of S210; the register's name has
    // to match whole.
    QTest::newRow("S2 is not S210") << QByteArray("ATS2=43") << -1;
    QTest::newRow("S218 alone belongs to no group") << QByteArray("ATS218=3") << -1;
    // No value is assigned, so a known register alone is not enough.
    QTest::newRow("a query") << QByteArray("ATS91?") << -1;
  }
  void GroupOfLine() {
    QFETCH(QByteArray, line);
    QFETCH(int, group);
    const std::optional<SettingGroup> found = tuner::GroupOfLine(line);
    QCOMPARE(found ? static_cast<int>(*found) : -1, group);
  }
};

QTEST_GUILESS_MAIN(TestGroupRules)
#include "test_group_rules.moc"
