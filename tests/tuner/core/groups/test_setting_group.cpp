// The table of setting groups: which group a settings file's line belongs to, told by its first
// assignment.
#include <QTest>

#include "tuner/core/groups/setting_group.h"

using tuner::SettingGroup;

class TestSettingGroup : public QObject {
  Q_OBJECT

 private slots:
  void GroupOfLine_data() {
    QTest::addColumn<QByteArray>("line");
    // Kept as an int so a row can say that the optional must be empty.
    QTest::addColumn<int>("group");  // -1: none
    QTest::newRow("busy signal") << QByteArray("ATS203=040")
                                 << static_cast<int>(SettingGroup::kBusySignal);
    QTest::newRow("+MS") << QByteArray("AT+MS=V90") << static_cast<int>(SettingGroup::kSpeed);
    QTest::newRow("S210") << QByteArray("ATS210=3") << static_cast<int>(SettingGroup::kSpeed);
    // S2 must not be taken for a shortened S210: the name is compared whole.
    QTest::newRow("S2 is not S210") << QByteArray("ATS2=43") << -1;
    // S218 is the second register of its group's line, after S216, so a line that begins with it
    // is not recognised.
    QTest::newRow("S218 alone belongs to no group") << QByteArray("ATS218=3") << -1;
    QTest::newRow("a query") << QByteArray("ATS91?") << -1;
  }
  void GroupOfLine() {
    QFETCH(QByteArray, line);
    QFETCH(int, group);
    const std::optional<SettingGroup> found = tuner::GroupOfLine(line);
    QCOMPARE(found ? static_cast<int>(*found) : -1, group);
  }
};

QTEST_GUILESS_MAIN(TestSettingGroup)
#include "test_setting_group.moc"
