/*
 * Checks how a command line is turned into either a started program or an early end with a status
 * and text for the two output streams. A table of argument lists goes through ReadCommandLine with
 * no positional arguments allowed, and a separate test allows one. An empty result means the
 * program goes on; otherwise status, output and error are compared. The expected texts are
 * Russian, so main loads Qt's translation before the tests run.
 */
#include <QTest>

#include "platform/ui/command_line.h"
#include "platform/ui/qt_translation.h"
#include "product_config.h"

using platform::ui::CommandLineEnd;

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // What every Qt program answers before it starts: help and version on standard output with
  // status 0, an unusable command line on standard error with status 2 and a pointer to --help.
  void EndsOrStarts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("status");
    // Empty here, or in the error column, means that the stream must stay empty, not that its text
    // is ignored.
    QTest::addColumn<QString>("output");  // contained in standard output
    QTest::addColumn<QString>("error");   // contained in standard error

    const QString version = QStringLiteral("dial %1\n").arg(QLatin1String(product::kVersion));
    QTest::newRow("no arguments start the program")
        << QStringList{"/usr/bin/dial"} << false << 0 << QString() << QString();
    QTest::newRow("an option of the program's own starts it")
        << QStringList{"dial", "--trace", "t.txt"} << false << 0 << QString() << QString();
    QTest::newRow("--help names the program and its options, in Russian")
        << QStringList{"/usr/bin/dial", "--help"} << true << 0
        << QStringLiteral("Использование: dial [параметры]\n") << QString();
    QTest::newRow("--help says that Qt's options are taken")
        << QStringList{"dial", "--help"} << true << 0
        << QStringLiteral("стандартные параметры Qt: -platform, -style") << QString();
    QTest::newRow("-h is --help") << QStringList{"dial", "-h"} << true << 0
                                  << QStringLiteral("--trace <FILE>") << QString();
    QTest::newRow("--version") << QStringList{"/usr/bin/dial", "--version"} << true << 0 << version
                               << QString();
    QTest::newRow("-v is --version")
        << QStringList{"dial", "-v"} << true << 0 << version << QString();
    QTest::newRow("unknown long option")
        << QStringList{"dial", "--bogus"} << true << 2 << QString()
        << QStringLiteral("dial: неизвестный параметр --bogus\nСправка: dial --help\n");
    QTest::newRow("unknown short option") << QStringList{"dial", "-x"} << true << 2 << QString()
                                          << QStringLiteral("dial: неизвестный параметр -x\n");
    QTest::newRow("option without its value")
        << QStringList{"dial", "--trace"} << true << 2 << QString()
        << QStringLiteral("dial: Отсутствует значение после «--trace».");
    // Both spellings have to pass, a value as the next argument and a value after "=". The values
    // xcb and :1 must not be counted as positional arguments, since the limit is 0.
    QTest::newRow("Qt's own options are left to the application")
        << QStringList{"dial", "-platform", "xcb", "--style=Fusion", "-display", ":1"} << false << 0
        << QString() << QString();
    QTest::newRow("Qt's own options beside --version")
        << QStringList{"dial", "-session", "1a2b", "--version"} << true << 0 << version
        << QString();
    QTest::newRow("a positional argument it does not take")
        << QStringList{"dial", "COM1"} << true << 2 << QString()
        << QStringLiteral("dial: лишний аргумент «COM1»");
    // The unknown option wins over --version: status 2, and nothing on standard output.
    QTest::newRow("unknown option even beside --version")
        << QStringList{"dial", "--version", "--bogus"} << true << 2 << QString()
        << QStringLiteral("неизвестный параметр --bogus");
  }
  void EndsOrStarts() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, ends);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QCommandLineParser parser;
    // The value name makes --trace take an argument. That is why "--trace t.txt" starts the
    // program, "--trace" alone ends it with status 2, and the help shows "--trace <FILE>".
    parser.addOption({QStringLiteral("trace"), QStringLiteral("Trace."), QStringLiteral("FILE")});
    const std::optional<CommandLineEnd> end = platform::ui::ReadCommandLine(parser, arguments, 0);
    QCOMPARE(end.has_value(), ends);
    // Rows that start the program have no end to inspect; their status of 0 is only a filler.
    if (!end) return;
    QCOMPARE(end->status, status);
    QVERIFY2(end->output.contains(output), qPrintable(end->output));
    QVERIFY2(end->error.contains(error), qPrintable(end->error));
    // contains() is true for an empty string, so the checks above accept any text where a row
    // expects none. Comparing emptiness catches text sent to the wrong stream.
    QCOMPARE(end->output.isEmpty(), output.isEmpty());
    QCOMPARE(end->error.isEmpty(), error.isEmpty());
  }

  // A program that takes positional arguments gets as many as it allows, and no more.
  void PositionalArgumentsUpToTheLimit() {
    QCommandLineParser one;
    QVERIFY(!platform::ui::ReadCommandLine(one, {"fwsetup", "/media/cd"}, 1));
    QCOMPARE(one.positionalArguments(), QStringList{"/media/cd"});
    QCommandLineParser two;
    // The first argument is the program's name and does not count towards the limit, so "a" fills
    // the one place and "b" is the argument reported.
    const auto end = platform::ui::ReadCommandLine(two, {"fwsetup", "a", "b"}, 1);
    QVERIFY(end);
    QCOMPARE(end->status, 2);
    QVERIFY(end->error.contains(QStringLiteral("лишний аргумент «b»")));
  }
};

// As the programs read their command line: under a core application with Qt's Russian.
int main(int argc, char** argv) {
  // The application object must exist before a translator can be installed on it. The runner's own
  // argv goes to qExec only; the tests pass their own argument lists.
  QCoreApplication application(argc, argv);
  platform::ui::LoadQtTranslation();
  TestCommandLine test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_ui_command_line.moc"
