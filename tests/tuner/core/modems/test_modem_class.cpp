/*
 * Checks which registry key a platform name leads to, and how an instance number becomes a key
 * name and then a path below the class key. Each test takes its rows from the function of the same
 * name ending in _data.
 */
#include <QTest>

#include "tuner/core/modems/modem_class.h"

namespace {
const QString k95 = QStringLiteral("\\System\\CurrentControlSet\\Services\\Class\\Modem");
const QString kNt = QStringLiteral(
    "\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}");
}  // namespace

class TestModemClass : public QObject {
  Q_OBJECT
 private slots:
  void ClassKey_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("key");
    QTest::newRow("Windows 95 family") << "Windows 95" << k95;
    QTest::newRow("NT family") << "Windows NT" << kNt;
    QTest::newRow("Win32s") << "Win32s" << kNt;
    // The match is exact and case-sensitive: the other names tested here, the empty one included,
    // all give the NT key.
    QTest::newRow("other case is another text") << "windows 95" << kNt;
    QTest::newRow("empty") << "" << kNt;
  }
  void ClassKey() {
    QFETCH(QString, platform);
    QFETCH(QString, key);
    QCOMPARE(tuner::ModemClassKey(platform), key);
  }

  void InstanceNames_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "0000";
    QTest::newRow("third") << 2 << "0002";
    // Padding is decimal: index 10 gives 0010, not 000A.
    QTest::newRow("eleventh") << 10 << "0010";
    QTest::newRow("four digits") << 1234 << "1234";
  }
  void InstanceNames() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(tuner::InstanceKeyName(index), name);
    QCOMPARE(tuner::InstanceKeyPath(kNt, index), kNt + "\\" + name);
  }
};

QTEST_MAIN(TestModemClass)
#include "test_modem_class.moc"
