// Qt's own options are told from the program's: they go to the application object, the rest to
// the program's parser.
#include <QTest>

#include "platform/ui/qt_options.h"

class TestQtOptions : public QObject {
  Q_OBJECT

 private slots:
  // Rows hold the whole command line, program name first, and what must be left of it, in the same
  // order.
  void WithoutQtOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("platform and its value")
        << QStringList{"dial", "-platform", "xcb"} << QStringList{"dial"};
    // Here the value sits in the same argument, so one entry goes and "--trace", the next, stays.
    QTest::newRow("style after an equals sign")
        << QStringList{"dial", "-style=Fusion", "--trace", "f"}
        << QStringList{"dial", "--trace", "f"};
    QTest::newRow("double dash form, as Qt reads it")
        << QStringList{"dial", "--display", ":1", "--session", "1a2b", "--list-ports"}
        << QStringList{"dial", "--list-ports"};
    QTest::newRow("an option standing alone")
        << QStringList{"fwsetup", "-reverse", "dist"} << QStringList{"fwsetup", "dist"};
    // The argument after an option that takes a value goes with it unread, so "--help" is lost
    // here as the style sheet's name.
    QTest::newRow("a value that looks like the program's option")
        << QStringList{"dial", "-stylesheet", "--help"} << QStringList{"dial"};
    // With nothing after it the option goes alone; a parser that always skipped two entries would
    // run past the end.
    QTest::newRow("value missing at the end") << QStringList{"dial", "--find-modems", "-platform"}
                                              << QStringList{"dial", "--find-modems"};
    // "-platform.txt" only begins like "-platform": a name has to match whole, or up to an equals
    // sign.
    QTest::newRow("the program's own options untouched")
        << QStringList{"dial", "-h", "--trace", "-platform.txt", "/dev/ttyUSB0"}
        << QStringList{"dial", "-h", "--trace", "-platform.txt", "/dev/ttyUSB0"};
    QTest::newRow("unknown to Qt as well")
        << QStringList{"dial", "-stile", "Fusion"} << QStringList{"dial", "-stile", "Fusion"};
    // The "--" itself is kept too, as the program's parser still needs it.
    QTest::newRow("nothing after -- is an option")
        << QStringList{"dial", "--find-modems", "--", "-style", "x"}
        << QStringList{"dial", "--find-modems", "--", "-style", "x"};
  }
  void WithoutQtOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QCOMPARE(platform::ui::WithoutQtOptions(arguments), kept);
  }
};

QTEST_GUILESS_MAIN(TestQtOptions)
#include "test_ui_qt_options.moc"
