// Which setting groups a firmware has, and the name of its second option register: what the
// backup reads and the restore writes, as the window's gating leaves the groups usable.
#include <QTest>

#include "tuner/core/firmware/gating_table.h"

using tuner::SettingGroup;

class TestGatingTable : public QObject {
  Q_OBJECT

 private slots:
  void GroupsOnFirmware_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<SettingGroup>>("groups");
    QTest::addColumn<QByteArray>("second_register");
    // GroupsOnFirmware() must return the groups in this very order, since QCOMPARE compares lists
    // element by element.
    const QList<SettingGroup> all = {SettingGroup::kBusySignal,     SettingGroup::kTransmitLevel,
                                     SettingGroup::kLineAdaptation, SettingGroup::kOptionRegisters,
                                     SettingGroup::kSpeed,          SettingGroup::kToneDialing};
    const QList<SettingGroup> ungated = {SettingGroup::kTransmitLevel, SettingGroup::kSpeed,
                                         SettingGroup::kToneDialing};
    // A bare literal is enough for the QString column, as QTestData turns const char* into
    // QString; a QByteArray column needs its type spelled out.
    QTest::newRow("33a: every group") << "33a" << all << QByteArray("S218");
    QTest::newRow("28a without the aggressiveness slider: still the group")
        << "28a" << all << QByteArray("S218");
    // S218 is also the answer when the rule gives no name, as it is for an empty or unknown
    // version below; of these rows only or1 has S17.
    QTest::newRow("11b, whose rule names no register") << "11b" << all << QByteArray("S218");
    QTest::newRow("or1: S17") << "or1" << all << QByteArray("S17");
    QTest::newRow("no version: the groups the gating never touches")
        << "" << ungated << QByteArray("S218");
    QTest::newRow("unknown version") << "34b" << ungated << QByteArray("S218");
    // The smallest set: an unsupported version loses kSpeed, which even an unknown one such as 34b
    // keeps.
    QTest::newRow("2200, unsupported: not even the speed group")
        << "2200" << QList<SettingGroup>{SettingGroup::kTransmitLevel, SettingGroup::kToneDialing}
        << QByteArray("S218");
  }
  void GroupsOnFirmware() {
    QFETCH(QString, version);
    QFETCH(QList<SettingGroup>, groups);
    QFETCH(QByteArray, second_register);
    QCOMPARE(tuner::GroupsOnFirmware(version), groups);
    QCOMPARE(tuner::SecondOptionRegisterOn(version), second_register);
  }
};

QTEST_GUILESS_MAIN(TestGatingTable)
#include "test_gating_table.moc"
