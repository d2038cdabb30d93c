// ctest label: e2e
// The test helper that runs the simulated modem, and its hive text.
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "tests/support/modemsim_process.h"

// Checks the hive text against exact bytes, then runs the simulator once with default arguments
// and once with arguments it refuses. Device path, running state and error output are read from
// the same ModemSim object, and Stop comes last because it ends the run.
class TestModemsimProcess : public QObject {
  Q_OBJECT

 private slots:
  void HiveMappingCom_data() {
    QTest::addColumn<int>("com");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("pseudo-terminal")
        << 1 << QStringLiteral("/dev/pts/3")
        << QByteArray(
               "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
               "\"/dev/pts/3\"=\"COM1\"\n\n");
    // Only the quote and the backslash gain a backslash: a"b\c becomes a\"b\\c inside the quoted
    // name.
    QTest::newRow("quotes and backslashes escaped")
        << 18 << QStringLiteral("/tmp/a\"b\\c")
        << QByteArray(
               "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
               "\"/tmp/a\\\"b\\\\c\"=\"COM18\"\n\n");
  }
  void HiveMappingCom() {
    QFETCH(int, com);
    QFETCH(QString, device);
    QFETCH(QByteArray, expected);
    QCOMPARE(test_support::HiveMappingCom(com, device), expected);
  }

  void StartsWithItsOwnFiles() {
    test_support::ModemSim sim;
    QVERIFY(sim.Started());
    QVERIFY(sim.DevicePath().startsWith(QStringLiteral("/dev/")));
    QCOMPARE(QFileInfo(sim.TranscriptPath()).dir(), QFileInfo(sim.ProfilePath()).dir());
    QVERIFY(sim.Running());
    QVERIFY(sim.Stop());
  }

  // A refused start does not throw: the object stays usable, with an empty device path, the
  // simulator's own message in ErrorOutput, and false from Stop.
  void RefusedArgumentsLeaveItUnstarted() {
    test_support::ModemSim sim({QStringLiteral("--firmware"), QStringLiteral("none")});
    QVERIFY(!sim.Started());
    QVERIFY(sim.DevicePath().isEmpty());
    QVERIFY(sim.ErrorOutput().contains("unknown firmware 'none'"));
    QVERIFY(!sim.Stop());
  }
};

QTEST_GUILESS_MAIN(TestModemsimProcess)
#include "test_modemsim_process.moc"
