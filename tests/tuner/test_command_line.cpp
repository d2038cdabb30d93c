#include <QTest>

#include "tuner/app/command_line.h"

class TestDialCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { qunsetenv("VYRO_TRACE"); }

  // The trace file comes from --trace, else from VYRO_TRACE; the option wins.
  void TracePath_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environment");  // VYRO_TRACE; empty: unset
    QTest::addColumn<QString>("trace_path");

    QTest::newRow("no trace") << QStringList{"dial"} << QByteArray() << QString();
    QTest::newRow("--trace FILE") << QStringList{"dial", "--trace", "/tmp/t.txt"} << QByteArray()
                                  << QStringLiteral("/tmp/t.txt");
    QTest::newRow("--trace=FILE") << QStringList{"dial", "--trace=t.txt"} << QByteArray()
                                  << QStringLiteral("t.txt");
    QTest::newRow("VYRO_TRACE") << QStringList{"dial"} << QByteArray("/var/tmp/модем.txt")
                                << QStringLiteral("/var/tmp/модем.txt");
    QTest::newRow("--trace wins over VYRO_TRACE")
        << QStringList{"dial", "--trace", "mine.txt"} << QByteArray("env.txt")
        << QStringLiteral("mine.txt");
  }
  void TracePath() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environment);
    QFETCH(QString, trace_path);
    if (!environment.isEmpty()) qputenv("VYRO_TRACE", environment);

    const auto result = tuner::ReadCommandLine(arguments);
    QVERIFY(std::holds_alternative<tuner::StartOptions>(result));
    QCOMPARE(std::get<tuner::StartOptions>(result).trace_path, trace_path);
  }

  // dial ends at once for --help, which shows --trace, and for an option it does not know.
  void EndsForHelpAndUnknownOptions() {
    const auto help = tuner::ReadCommandLine({"dial", "--help"});
    QVERIFY(std::holds_alternative<platform::ui::CommandLineEnd>(help));
    QVERIFY(
        std::get<platform::ui::CommandLineEnd>(help).output.contains(QStringLiteral("--trace")));
    const auto unknown = tuner::ReadCommandLine({"dial", "--port", "1"});
    QVERIFY(std::holds_alternative<platform::ui::CommandLineEnd>(unknown));
    QCOMPARE(std::get<platform::ui::CommandLineEnd>(unknown).status, 2);
  }
};

QTEST_GUILESS_MAIN(TestDialCommandLine)
#include "test_command_line.moc"
