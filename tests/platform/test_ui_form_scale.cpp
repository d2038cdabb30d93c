#include <QTest>

#include "platform/ui/form_scale.h"

using platform::ui::FormScaleFor;

class TestFormScale : public QObject {
  Q_OBJECT

 private slots:
  // The desktop's general font over Qt's own 9 points, never below 1, and no larger than lets
  // the largest window (here the tuner's, 443 x 400 with its frame) into the work area.
  void Scale_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<QSize>("work_area");
    QTest::addColumn<double>("scale");
    const QSize wide(1280, 1024);
    QTest::newRow("Qt's own default: as designed") << 9.0 << wide << 1.0;
    QTest::newRow("no font known") << 0.0 << wide << 1.0;
    QTest::newRow("6 pt: never smaller") << 6.0 << wide << 1.0;
    QTest::newRow("10 pt") << 10.0 << wide << 10.0 / 9;
    QTest::newRow("13 pt") << 13.0 << wide << 13.0 / 9;
    QTest::newRow("16 pt") << 16.0 << wide << 16.0 / 9;
    QTest::newRow("30 pt: as high as the screen") << 30.0 << wide << 1024.0 / 400;
    QTest::newRow("16 pt on a small screen: as wide as it")
        << 16.0 << QSize(640, 800) << 640.0 / 443;
    QTest::newRow("a screen smaller than designed: as designed") << 16.0 << QSize(300, 200) << 1.0;
    QTest::newRow("no screen known: by the font alone") << 16.0 << QSize() << 16.0 / 9;
  }
  void Scale() {
    QFETCH(double, points);
    QFETCH(QSize, work_area);
    QFETCH(double, scale);
    QCOMPARE(FormScaleFor(points, QSize(443, 400), work_area), scale);
  }

  // Rectangles are scaled by their edges: two controls that touch as designed touch as drawn,
  // whatever the rounding; at 1 everything stays as it is.
  void RectanglesByTheirEdges_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.444") << 13.0 / 9;
    QTest::newRow("1.778") << 16.0 / 9;
  }
  void RectanglesByTheirEdges() {
    QFETCH(double, scale);
    platform::ui::SetFormScale(scale);
    const QRect left(8, 16, 105, 121);
    const QRect right(113, 16, 7, 121);  // begins where `left` ends
    const QRect drawn_left = platform::ui::Scaled(left);
    const QRect drawn_right = platform::ui::Scaled(right);
    QCOMPARE(drawn_left.right() + 1, drawn_right.left());
    QCOMPARE(drawn_left.topLeft(), platform::ui::Scaled(left.topLeft()));
    QVERIFY(qAbs(drawn_left.width() - left.width() * scale) <= 1);
    if (scale == 1) QCOMPARE(drawn_left, left);
    // A drawn pixel lies in the designed one it was scaled from.
    for (int designed : {0, 3, 40, 368})
      QCOMPARE(platform::ui::DesignedAt(platform::ui::Scaled(designed)), designed);
    platform::ui::SetFormScale(1);
  }
};

QTEST_MAIN(TestFormScale)
#include "test_ui_form_scale.moc"
