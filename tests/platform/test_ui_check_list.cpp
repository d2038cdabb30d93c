#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <cmath>

#include "platform/ui/check_list.h"
#include "tests/support/drawn_lines.h"
#include "tools/dark_palette/dark_palette.h"

using platform::ui::CheckList;

class TestCheckList : public QObject {
  Q_OBJECT

 private slots:
  // Loading replaces every entry and leaves all of them unchecked, without a third state.
  void SetItemsReplaces_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    const QStringList eight = {"Mute All", "Listen renegs", "Show renegs", "Not used",
                               "Not used", "Not used",      "Not used",    "Not used"};
    QTest::newRow("eight over eight") << QStringList(8, "x") << eight;
    QTest::newRow("fewer over more") << eight << QStringList{"only"};
    QTest::newRow("to empty") << eight << QStringList();
  }
  void SetItemsReplaces() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    CheckList list;
    list.SetItems(first);
    for (int i = 0; i < first.size(); ++i) list.SetChecked(i, true);
    list.SetItems(second);
    QCOMPARE(list.Items(), second);
    for (int i = 0; i < second.size(); ++i) {
      QVERIFY(!list.Checked(i));
      QVERIFY(!(list.item(i)->flags() & Qt::ItemIsAutoTristate));
      QVERIFY(list.item(i)->flags() & Qt::ItemIsUserCheckable);
      QVERIFY(list.sizeHintForRow(i) > list.fontMetrics().height());
    }
  }

  // A line is as tall as the font's line needs, whatever the font, also one set after the list was
  // laid out: no descender ("renegs") is clipped.
  void LinesFollowTheFont_data() {
    QTest::addColumn<int>("pixels");
    QTest::newRow("the form's 11 pixels") << 11;
    QTest::newRow("a 14-point desktop font") << 19;
    QTest::newRow("small") << 8;
  }
  void LinesFollowTheFont() {
    QFETCH(int, pixels);
    CheckList list;
    list.resize(105, 400);
    list.SetItems({"listen renegs", "show renegs"});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QFont font = list.font();
    font.setPixelSize(pixels);
    list.setFont(font);
    const int line_height = QFontMetrics(font).height();
    QTRY_VERIFY(list.visualItemRect(list.item(1)).height() > line_height);
    QVERIFY(list.visualItemRect(list.item(0)).bottom() < list.visualItemRect(list.item(1)).top());
  }

  void CheckedRoundTrip() {
    CheckList list;
    list.SetItems({"a", "b", "c"});
    list.SetChecked(1, true);
    QVERIFY(!list.Checked(0));
    QVERIFY(list.Checked(1));
    list.SetChecked(1, false);
    QVERIFY(!list.Checked(1));
  }

  // A click on an entry's box toggles it; a click on its text only selects the entry. The box
  // sits one pixel from the left edge and the text right after it, so that the longest bit
  // names fit in the narrow lists.
  void UserClicks_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("left on the box's left edge") << 2 << int(Qt::LeftButton) << true;
    QTest::newRow("left on the box") << 6 << int(Qt::LeftButton) << true;
    QTest::newRow("left just after the box") << 15 << int(Qt::LeftButton) << false;
    QTest::newRow("left on the text") << 50 << int(Qt::LeftButton) << false;
    QTest::newRow("right on the box") << 6 << int(Qt::RightButton) << false;
  }
  void UserClicks() {
    QFETCH(int, x);
    QFETCH(int, button);
    QFETCH(bool, toggles);
    CheckList list;
    list.resize(105, 121);
    list.SetItems({"Dis. Power Drop", "Dis. 15 dB txlevel"});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QPoint at(x, list.visualItemRect(list.item(1)).center().y());
    QTest::mouseClick(list.viewport(), Qt::MouseButton(button), {}, at);
    QCOMPARE(list.Checked(1), toggles);
    QVERIFY(!list.Checked(0));
    if (button == Qt::LeftButton && !toggles) QCOMPARE(list.currentRow(), 1);
    QTest::mouseClick(list.viewport(), Qt::MouseButton(button), {}, at);
    QVERIFY(!list.Checked(1));
  }

  // The user ticks an entry with the space key; ticking again clears it (two states only).
  void UserToggles() {
    CheckList list;
    list.resize(105, 121);
    list.SetItems({"a", "b"});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Space);
    QVERIFY(list.Checked(1));
    QVERIFY(!list.Checked(0));
    QTest::keyClick(&list, Qt::Key_Space);
    QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);
  }

  // Lines named by their number keep that name when the list is filled again with texts that
  // repeat; a text with a marker of its own is taken as it stands.
  void LineNamesSurviveRefilling() {
    CheckList list;
    list.SetLineNames(QStringLiteral("Бит %1: %2"));
    list.SetItems({"a", "b"});
    list.SetItems({"Test", "Not used", "Not used", "100%1"});
    const QStringList expected = {"Бит 0: Test", "Бит 1: Not used", "Бит 2: Not used",
                                  "Бит 3: 100%1"};
    for (int i = 0; i < expected.size(); ++i) {
      QCOMPARE(list.item(i)->data(Qt::AccessibleTextRole).toString(), expected[i]);
      QCOMPARE(QAccessible::queryAccessibleInterface(&list)->child(i)->text(QAccessible::Name),
               expected[i]);
    }
  }

  // Each of the frame's four lines is there, at the scale in force (ctest runs this also at 1.25
  // and 1.5, where a list at an odd position starts between two pixels of the screen), and stands
  // apart from the window on a dark scheme as on the style's own: at least 1.5:1 (the style's own
  // frame stands at 1.7:1), where the window's or the list's colour alone stays below 1.2:1.
  void FrameLinesWhole_data() {
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<QRect>("side");  // a stretch of one side, in the window
    const QRect list(17, 17, 105, 121);
    const QMap<QString, QRect> sides = {{"left", QRect(list.left(), 60, 1, 30)},
                                        {"right", QRect(list.right(), 60, 1, 30)},
                                        {"top", QRect(40, list.top(), 40, 1)},
                                        {"bottom", QRect(40, list.bottom(), 40, 1)}};
    for (auto side = sides.constBegin(); side != sides.constEnd(); ++side) {
      QTest::addRow("%s, the style's own scheme", qPrintable(side.key()))
          << QApplication::style()->standardPalette() << side.value();
      QTest::addRow("%s, dark", qPrintable(side.key()))
          << dark_palette::DarkPalette() << side.value();
    }
  }
  void FrameLinesWhole() {
    QFETCH(QPalette, scheme);
    QFETCH(QRect, side);
    QWidget window;
    window.setPalette(scheme);
    window.resize(160, 160);
    CheckList list(&window);
    list.setGeometry(17, 17, 105, 121);
    list.SetItems({"Dis. Power Drop"});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    // The screen's pixels the side's logical pixel touches.
    const QRect pixels(QPoint(static_cast<int>(std::floor(side.left() * scale)),
                              static_cast<int>(std::floor(side.top() * scale))),
                       QPoint(static_cast<int>(std::ceil((side.right() + 1) * scale)) - 1,
                              static_cast<int>(std::ceil((side.bottom() + 1) * scale)) - 1));
    const double contrast =
        test_support::StrongestContrast(image, pixels, scheme.color(QPalette::Window));
    QVERIFY2(contrast >= 1.5,
             qPrintable(QStringLiteral("%1:1 at scale %2").arg(contrast).arg(scale)));
  }
};

QTEST_MAIN(TestCheckList)
#include "test_ui_check_list.moc"
