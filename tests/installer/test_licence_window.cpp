/*
 * Tests the licence window and its part in the wizard: step 1 opens it, the accept button stays
 * disabled for 50 seconds, and accepting unlocks step 2. Most tests build an InstallerRig, whose
 * clock is moved by hand, so that long waits take no real time; one test builds the windows
 * without the rig to inspect the real timer. The timing cases are scripts of timed actions, which
 * AcceptanceDelay plays against a fresh rig. The remaining tests cover layout, the agreement's
 * text, the keyboard and the ways to leave the window without accepting.
 */
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "installer/licence_text.h"
#include "installer/window_look.h"
#include "platform/ui/text_colour.h"
#include "tests/installer/installer_rig.h"

using installer_test::Button;
using installer_test::Control;
using installer_test::InstallerRig;

namespace {

// One step of a scripted run: at `at_ms` after the start, do `action`.
enum class Action { kPressStep1, kDecline, kClose, kExpectDisabled, kExpectEnabled };
// The time is absolute, not a gap from the previous step, so a script must list its steps in time
// order. Steps with the same time run in the order listed.
struct Step {
  int at_ms;
  Action action;
};
using Script = QList<Step>;

}  // namespace

Q_DECLARE_METATYPE(Script)

class TestLicenceWindow : public QObject {
  Q_OBJECT
 private slots:
  void Layout() {
    InstallerRig rig;
    installer::LicenceWindow& form = rig.licence;
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("Лицезнионное соглашение"));
    QCOMPARE(form.size(), QSize(537, 453));
    QCOMPARE(Control<QPlainTextEdit>(&form, "Memo1")->geometry(), QRect(16, 16, 505, 361));
    QVERIFY(Control<QPlainTextEdit>(&form, "Memo1")->isReadOnly());
    QCOMPARE(Control<QPlainTextEdit>(&form, "Memo1")->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOn);
    // Comparing line by line also ensures that no entry of LicenceLines contains a line break of
    // its own.
    QCOMPARE(Control<QPlainTextEdit>(&form, "Memo1")->toPlainText().split('\n'),
             installer::LicenceLines());
    QCOMPARE(Button(form, "BitBtn1")->geometry(), QRect(104, 392, 369, 25));
    QCOMPARE(Button(form, "BitBtn1")->text(),
             QStringLiteral("Я согласен с условиями и принимаю лицензионное соглашение"));
    // The form's green and red, in shades the colour scheme leaves readable.
    QCOMPARE(platform::ui::TextColourOf(Button(form, "BitBtn1")).hslHue(),
             QColor(0, 128, 0).hslHue());
    QVERIFY(!Button(form, "BitBtn1")->icon().isNull());
    QVERIFY(!Button(form, "BitBtn1")->isEnabled());
    QCOMPARE(Button(form, "BitBtn2")->geometry(), QRect(104, 424, 369, 25));
    QCOMPARE(Button(form, "BitBtn2")->text(),
             QStringLiteral("Я не согласен с условиями и не принимаю лицензионное соглашение"));
    // Just the hue is compared, 120 for the green and 0 for this red, so lightness may vary with
    // the colour scheme. Black or grey text would fail, because its hue is -1.
    QCOMPARE(platform::ui::TextColourOf(Button(form, "BitBtn2")).hslHue(),
             QColor(255, 0, 0).hslHue());
    QVERIFY(Button(form, "BitBtn2")->isEnabled());
  }

  void AgreementStructure() {
    const QStringList lines = installer::LicenceLines();
    QCOMPARE(lines.size(), 43);
    QCOMPARE(lines[0], QStringLiteral("Лицензионное соглашение."));
    const QString preamble = lines.mid(2, 6).join(' ');
    QVERIFY(preamble.contains("ATI3") && preamble.contains("ATI4"));
    QVERIFY(preamble.contains("Zentrik"));
    const int heading1 = lines.indexOf(QStringLiteral("Отказ от гарантий:"));
    const int heading2 = lines.indexOf(QStringLiteral("Правила использования:"));
    QCOMPARE(heading1, 9);
    for (int blank : {1, 8, 10, heading2 - 1, heading2 + 1}) QVERIFY(lines[blank].isEmpty());
    // Items numbered "1." on, text right after the point, in order within each list.
    const QRegularExpression item(QStringLiteral("^(\\d)\\.\\S"));
    // Collects the item numbers found in lines from `from` up to but not including `to`.
    // Continuation lines match nothing and are skipped, while a blank line adds -1 and so spoils
    // the comparison. An item, a continuation line and a second item give {1, 2}. The pattern
    // takes a single digit, so a tenth item would go unseen.
    const auto numbers = [&](int from, int to) {
      QList<int> out;
      for (int i = from; i < to; ++i) {
        const auto match = item.match(lines[i]);
        if (match.hasMatch()) out << match.captured(1).toInt();
        if (lines[i].isEmpty()) out << -1;  // no blank line inside a list
      }
      return out;
    };
    // The ranges skip each heading and the blank line under it. The first also stops before the
    // blank line above the second heading; the second runs to the end of the text, which therefore
    // cannot close with a blank line.
    QCOMPARE(numbers(heading1 + 2, heading2 - 1), (QList<int>{1, 2, 3}));
    QCOMPARE(numbers(heading2 + 2, lines.size()), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  }

  // The real timer, as fwsetup runs it: a coarse timer would round 50 s to whole seconds.
  void AcceptanceDelayRunsOnAPreciseTimer() {
    test_support::RecordingDesktop desktop;
    installer::InstallerWindows windows(desktop.Services(), QDir::currentPath());
    const auto* timer = Control<QTimer>(&windows.licence, "RxTimerEvent1");
    QVERIFY(!timer->isActive());
    QVERIFY(timer->isSingleShot());
    Button(windows.wizard, "BitBtn1")->click();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QCOMPARE(timer->interval(), 50000);
    // The test does not wait for the delay to pass. The lower limit leaves ten seconds of slack
    // for a slow machine between the click and this line.
    QVERIFY(timer->remainingTime() > 40000 && timer->remainingTime() <= 50000);
    QVERIFY(!Button(windows.licence, "BitBtn1")->isEnabled());
  }

  // In every row with a press, the button becomes enabled 50000 ms after the first one, whatever
  // happens to the window in between.
  void AcceptanceDelay_data() {
    QTest::addColumn<Script>("script");
    using A = Action;
    QTest::newRow("disabled at 49 s, enabled at 50 s") << Script{{0, A::kPressStep1},
                                                                 {49000, A::kExpectDisabled},
                                                                 {49999, A::kExpectDisabled},
                                                                 {50000, A::kExpectEnabled}};
    // If the second press restarted the delay, the button would stay disabled until 80000 ms and
    // the last step would fail.
    QTest::newRow("a second press at 30 s does not move the moment")
        << Script{{0, A::kPressStep1},
                  {30000, A::kPressStep1},
                  {49999, A::kExpectDisabled},
                  {50000, A::kExpectEnabled}};
    QTest::newRow("the delay counts from the first press, not from the start")
        << Script{{20000, A::kPressStep1}, {69999, A::kExpectDisabled}, {70000, A::kExpectEnabled}};
    // The delay runs out at 50000 ms while the window is hidden, so hiding must not stop it. The
    // last two steps share one time: the button has to be enabled as soon as the window is back.
    QTest::newRow("decline, close, come back after 50 s: enabled")
        << Script{{0, A::kPressStep1},
                  {5000, A::kDecline},
                  {6000, A::kClose},
                  {60000, A::kPressStep1},
                  {60000, A::kExpectEnabled}};
    // Here the window returns before the delay is over. Restarting at that press would move the
    // moment to 90000 ms.
    QTest::newRow("coming back early still waits for the first press's 50 s")
        << Script{{0, A::kPressStep1},
                  {5000, A::kDecline},
                  {40000, A::kPressStep1},
                  {49999, A::kExpectDisabled},
                  {50000, A::kExpectEnabled}};
    QTest::newRow("stays enabled for the rest of the run") << Script{{0, A::kPressStep1},
                                                                     {50000, A::kExpectEnabled},
                                                                     {500000, A::kExpectEnabled},
                                                                     {1000000, A::kExpectEnabled}};
    QTest::newRow("no delay runs before step 1") << Script{{600000, A::kExpectDisabled}};
  }
  void AcceptanceDelay() {
    QFETCH(Script, script);
    InstallerRig rig;
    for (const Step& step : script) {
      // Turns the absolute time into the distance still to go, for example 1 ms from 49999 to
      // 50000, and 0 for a step at the same time as the one before. The clock moves before the
      // action, so a delay that ends exactly at this step counts as over.
      rig.clock.Advance(step.at_ms - rig.clock.Now());
      const QByteArray where = QByteArray::number(step.at_ms) + " ms";
      switch (step.action) {
        case Action::kPressStep1:
          Button(rig.wizard, "BitBtn1")->click();
          // Checked on every press, so that coming back after a decline or a close is covered too.
          QVERIFY(rig.licence.isVisible());
          break;
        case Action::kDecline:
          Button(rig.licence, "BitBtn2")->click();
          break;
        case Action::kClose:
          rig.licence.close();
          break;
        case Action::kExpectDisabled:
          QVERIFY2(!Button(rig.licence, "BitBtn1")->isEnabled(), where);
          break;
        case Action::kExpectEnabled:
          QVERIFY2(Button(rig.licence, "BitBtn1")->isEnabled(), where);
          break;
      }
    }
  }

  void AcceptOpensStep2() {
    InstallerRig rig;
    rig.AcceptLicence();
    QVERIFY(!rig.licence.isVisible());
    QVERIFY(Control<installer::StepMarker>(&rig.wizard, "RxLabel1")->Done());
    QVERIFY(Button(rig.wizard, "BitBtn2")->isEnabled());
    // Accepting unlocks the next step alone; step 3 has to stay locked.
    QVERIFY(!Button(rig.wizard, "BitBtn3")->isEnabled());
    QVERIFY(rig.boxes.boxes.isEmpty());
  }

  // Enter presses the focused button; the window has no default, so that the agreement is never
  // accepted by an Enter meant for the text.
  void Enter_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("on the accept button") << "BitBtn1" << true;
    QTest::newRow("in the agreement's text") << "Memo1" << false;
  }
  void Enter() {
    QFETCH(QString, focus);
    QFETCH(bool, accepted);
    InstallerRig rig;
    Button(rig.wizard, "BitBtn1")->click();
    // The accept button must be enabled before Enter is tried. Otherwise the first row could not
    // succeed, and the second would pass merely because nothing could be accepted yet.
    rig.clock.Advance(installer::kAcceptanceDelayMs);
    // Keyboard focus takes effect in an active window, so the test waits for activation before it
    // sets the focus and sends the key.
    QVERIFY(QTest::qWaitForWindowActive(&rig.licence));
    QWidget* target = Control<QWidget>(&rig.licence, focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(Control<installer::StepMarker>(&rig.wizard, "RxLabel1")->Done(), accepted);
    // The window goes away exactly when the agreement was accepted; Enter in the text leaves it
    // open.
    QCOMPARE(rig.licence.isVisible(), !accepted);
  }

  // Declining, the close box and Escape (as in every other window) only hide the window.
  void DeclineAndCloseOnlyHide_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("decline button") << "decline";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape in the agreement's text") << "Escape";
  }
  void DeclineAndCloseOnlyHide() {
    QFETCH(QString, how);
    InstallerRig rig;
    Button(rig.wizard, "BitBtn1")->click();
    // A QPointer becomes null when its object is destroyed, so the check below tells a hidden
    // window from one that was deleted on closing.
    QPointer<installer::LicenceWindow> form(&rig.licence);
    if (how == u"decline") {
      Button(rig.licence, "BitBtn2")->click();
    } else if (how == u"close") {
      // close() returns false if the window refuses to close, so this also rules out a handler
      // that ignores the request.
      QVERIFY(rig.licence.close());
    } else {
      QVERIFY(QTest::qWaitForWindowActive(&rig.licence));
      QTest::keyClick(Control<QWidget>(&rig.licence, "Memo1"), Qt::Key_Escape);
    }
    QVERIFY(form);
    QVERIFY(!rig.licence.isVisible());
    // Leaving without accepting must not count as progress: step 1 stays unmarked and step 2 stays
    // locked.
    QVERIFY(!Control<installer::StepMarker>(&rig.wizard, "RxLabel1")->Done());
    QVERIFY(!Button(rig.wizard, "BitBtn2")->isEnabled());
    // The window must still be usable after it was hidden, so step 1 has to be able to show it
    // again.
    Button(rig.wizard, "BitBtn1")->click();
    QVERIFY(rig.licence.isVisible());
  }
};

// Widgets need a QApplication, which this macro creates when Qt Widgets is in use; the guiless
// variant would not provide one.
QTEST_MAIN(TestLicenceWindow)
#include "test_licence_window.moc"
