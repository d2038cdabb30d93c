/*
 * Checks when a program is stopped before its windows open because no display can be found. Each
 * row gives MissingDisplay an argument list and a made-up environment. An empty result lets the
 * program go on, and a refusal must carry status 1 and a message on the error side alone. Nothing
 * is read from the real session, so the outcome does not depend on where the test runs.
 */
#include <QTest>

#include "platform/ui/display_check.h"

class TestDisplayCheck : public QObject {
  Q_OBJECT

 private slots:
  // The platform Qt would take, from -platform, else QT_QPA_PLATFORM, else the session's, and
  // the display it needs.
  void RefusesOnlyWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");  // NAME=value
    QTest::addColumn<QString>("reason");           // in the message; empty: the program goes on

    const QString none = QStringLiteral("не заданы ни DISPLAY (X11), ни WAYLAND_DISPLAY");
    const QString no_x11 = QStringLiteral("для платформы xcb не задан DISPLAY");
    QTest::newRow("nothing set") << QStringList{"/usr/bin/dial"} << QStringList{} << none;
    QTest::newRow("empty DISPLAY is none")
        << QStringList{"dial"} << QStringList{"DISPLAY="} << none;
    QTest::newRow("X11 session") << QStringList{"dial"} << QStringList{"DISPLAY=:0"} << QString();
    QTest::newRow("Wayland session")
        << QStringList{"dial"} << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QString();
    QTest::newRow("-display names one")
        << QStringList{"dial", "-display", ":1"} << QStringList{} << QString();
    QTest::newRow("-platform xcb needs DISPLAY")
        << QStringList{"dial", "-platform", "xcb"} << QStringList{"WAYLAND_DISPLAY=wayland-0"}
        << no_x11;
    QTest::newRow("--platform xcb with -display")
        << QStringList{"dial", "--platform", "xcb", "--display", ":1"} << QStringList{}
        << QString();
    // What follows the colon is a parameter of the platform, so "xcb:nograb" is still xcb and
    // needs DISPLAY.
    QTest::newRow("QT_QPA_PLATFORM=xcb needs DISPLAY")
        << QStringList{"dial"} << QStringList{"QT_QPA_PLATFORM=xcb:nograb"} << no_x11;
    // Neither display is set here, yet the program goes on: one entry other than xcb in the list
    // is enough.
    QTest::newRow("a list that can fall back to Wayland")
        << QStringList{"dial"} << QStringList{"QT_QPA_PLATFORM=xcb;wayland"} << QString();
    QTest::newRow("-platform wins over QT_QPA_PLATFORM")
        << QStringList{"dial", "-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << QString();
    QTest::newRow("offscreen needs none")
        << QStringList{"dial"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << QString();
    QTest::newRow("Wayland named is left to Qt")
        << QStringList{"dial", "-platform", "wayland"} << QStringList{} << QString();
    // The same -display :1 that is accepted above is ignored once "--" has ended the options.
    QTest::newRow("after -- nothing is Qt's")
        << QStringList{"dial", "--", "-display", ":1"} << QStringList{} << none;
  }
  void RefusesOnlyWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, reason);

    // Starts empty, so variables of the real session cannot leak into a row.
    QProcessEnvironment given;
    // The name is the part before the first "=" and the value is all that follows it: "DISPLAY="
    // inserts DISPLAY with an empty value, which differs from leaving it out.
    for (const QString& entry : environment)
      given.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    const auto end = platform::ui::MissingDisplay(arguments, given);
    QCOMPARE(end.has_value(), !reason.isEmpty());
    if (!end) return;
    QCOMPARE(end->status, 1);
    QVERIFY(end->output.isEmpty());
    QVERIFY2(end->error.startsWith(QStringLiteral("dial: окнам программы нужен графический сеанс")),
             qPrintable(end->error));
    QVERIFY2(end->error.contains(reason), qPrintable(end->error));
    QVERIFY2(end->error.contains(QStringLiteral("-platform")), qPrintable(end->error));
  }
};

// No application object is created, so the test itself needs no display.
QTEST_APPLESS_MAIN(TestDisplayCheck)
#include "test_ui_display_check.moc"
