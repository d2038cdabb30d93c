// Enter presses the focused button or the window's default one; Escape closes as the close box.
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "platform/ui/window_keys.h"

// Each test sends one key to a focused child of a small window, then looks at which buttons were
// clicked or whether the window is still visible. The windows must be active first, as keyboard
// focus is given only inside an active window.
class TestWindowKeys : public QObject {
  Q_OBJECT

 private slots:
  // What Enter presses, by where the focus is and whether the window has a default button.
  void Enter_data() {
    // "focus" and "pressed" are the object names that Enter() gives its widgets, so a new row can
    // name only those.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("has_default");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");  // empty: none
    QTest::newRow("a tool button presses itself")
        << "tool" << true << int(Qt::Key_Return) << "tool";
    QTest::newRow("a push button presses itself")
        << "push" << true << int(Qt::Key_Return) << "push";
    // No default button here: a focused button does not need one to press itself.
    QTest::newRow("the keypad's Enter too") << "tool" << false << int(Qt::Key_Enter) << "tool";
    QTest::newRow("an edit box: the default") << "edit" << true << int(Qt::Key_Return) << "default";
    QTest::newRow("a drop-down list: the default")
        << "combo" << true << int(Qt::Key_Return) << "default";
    QTest::newRow("a check box: the default, the box unchanged")
        << "check" << true << int(Qt::Key_Return) << "default";
    QTest::newRow("an edit box without a default: nothing")
        << "edit" << false << int(Qt::Key_Return) << "";
  }
  void Enter() {
    QFETCH(QString, focus);
    QFETCH(bool, has_default);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QWidget window;
    auto* tool = new QToolButton(&window);
    tool->setObjectName("tool");
    auto* push = new QPushButton(QStringLiteral("push"), &window);
    push->setObjectName("push");
    auto* fallback = new QPushButton(QStringLiteral("default"), &window);
    fallback->setObjectName("default");
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("edit");
    auto* combo = new QComboBox(&window);
    combo->setObjectName("combo");
    combo->addItems({"COM1", "COM2"});
    auto* check = new QCheckBox(QStringLiteral("check"), &window);
    check->setObjectName("check");
    QWidget* column = nullptr;
    // Stacks the widgets so that none covers another: one 30 pixels high at the top has its bottom
    // at 29, so the next starts at 33.
    for (QWidget* w : window.findChildren<QWidget*>()) {
      w->setFocusPolicy(Qt::StrongFocus);
      if (column) w->move(0, column->geometry().bottom() + 4);
      column = w;
    }
    // Without a default the "default" button is still in the window, so the last row also shows
    // that it is not pressed merely for being there.
    platform::ui::PressButtonsOnEnter(&window, has_default ? fallback : nullptr);
    QStringList clicks;
    // The check box is an abstract button as well, so a click on it would add a name to the list
    // and fail the row.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
      connect(b, &QAbstractButton::clicked, [&clicks, b] { clicks << b->objectName(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* target = window.findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    // Comparing the whole list catches a second press as well as a wrong one. An empty name has to
    // become an empty list, since a list holding one empty string is not equal to it.
    QCOMPARE(clicks, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QVERIFY(!check->isChecked());
  }

  // A disabled default button is not pressed.
  void DisabledDefaultNotPressed() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* fallback = new QPushButton(QStringLiteral("default"), &window);
    // Moved clear of the edit box, which stays at the top left corner.
    fallback->move(0, 40);
    fallback->setEnabled(false);
    platform::ui::PressButtonsOnEnter(&window, fallback);
    QSignalSpy clicked(fallback, &QPushButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicked.count(), 0);
    // The button is still marked as the default, so it was being disabled that stopped the press,
    // not a missing mark.
    QVERIFY(fallback->isDefault());
  }

  // Escape closes the window as its close box: one that ignores closing stays.
  void EscapeCloses_data() {
    QTest::addColumn<bool>("refuses");
    QTest::newRow("closes") << false;
    QTest::newRow("a window that refuses to close stays") << true;
  }
  void EscapeCloses() {
    QFETCH(bool, refuses);
    // A local class cannot read the function's own variables, so the flag is a member, set before
    // the window is shown.
    class Window : public QWidget {
     public:
      bool refuses = false;
      void closeEvent(QCloseEvent* event) override {
        // A close event arrives accepted, so leaving it alone lets the window close.
        if (refuses) event->ignore();
      }
    } window;
    window.refuses = refuses;
    auto* edit = new QLineEdit(&window);
    platform::ui::CloseOnEscape(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    // Closing only hides the window, which lives on the stack, so it can still be asked: visible
    // means the close was refused.
    QCOMPARE(window.isVisible(), refuses);
  }
};

QTEST_MAIN(TestWindowKeys)
#include "test_ui_window_keys.moc"
