/*
 * Checks which mouse actions make a link label emit Clicked, and that it keeps its text and shows
 * the pointing hand; each row presses inside the label and varies the button and the release
 * point.
 */
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/link_label.h"

using platform::ui::LinkLabel;

class TestLinkLabel : public QObject {
  Q_OBJECT

 private slots:
  // Only a left click that is released over the label counts.
  void Click_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("release_at");
    QTest::addColumn<int>("clicked");
    QTest::newRow("left click") << int(Qt::LeftButton) << QPoint(5, 5) << 1;
    QTest::newRow("right click") << int(Qt::RightButton) << QPoint(5, 5) << 0;
    QTest::newRow("released outside") << int(Qt::LeftButton) << QPoint(500, 5) << 0;
  }
  void Click() {
    QFETCH(int, button);
    QFETCH(QPoint, release_at);
    QFETCH(int, clicked);
    LinkLabel label(QStringLiteral("http://example.org/"));
    // Sized to its text, so that (5, 5) lies inside the label and the release at x = 500 is meant
    // to fall past its right edge.
    label.adjustSize();
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy spy(&label, &LinkLabel::Clicked);
    QTest::mousePress(&label, Qt::MouseButton(button), {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::MouseButton(button), {}, release_at);
    QCOMPARE(spy.count(), clicked);
    QCOMPARE(label.text(), QStringLiteral("http://example.org/"));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
  }
};

QTEST_MAIN(TestLinkLabel)
#include "test_ui_link_label.moc"
