// Text colours kept readable on light and dark schemes: measured as WCAG 2 measures contrast,
// moved in their own hue only as far as needed.
#include <QTest>

#include "platform/ui/contrast.h"

using platform::ui::ContrastRatio;
using platform::ui::ReadableOn;

namespace {

const QColor kLightWindow(0xef, 0xef, 0xef);  // Fusion's light grey
const QColor kDarkWindow(0x35, 0x35, 0x35);   // a dark scheme's window
const QColor kSkyBlue(0x87, 0xce, 0xfa);      // the cadence editor's background

}  // namespace

class TestContrast : public QObject {
  Q_OBJECT

 private slots:
  void Ratio_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself") << QColor(Qt::red) << QColor(Qt::red) << 1.0;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the form's red on light grey") << QColor(Qt::red) << kLightWindow << 3.48;
    QTest::newRow("the form's navy on a dark window") << QColor(0, 0, 128) << kDarkWindow << 1.31;
  }
  void Ratio() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
  }

  // The result reads at 4.5:1, keeps the wanted hue, and is no further from the wanted colour
  // than it has to be: a colour that reads already is kept as it is.
  void Readable_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("kept");
    QTest::newRow("red on light grey is darkened") << QColor(Qt::red) << kLightWindow << false;
    QTest::newRow("red on a dark window is lightened") << QColor(Qt::red) << kDarkWindow << false;
    QTest::newRow("green on a dark window is lightened")
        << QColor(0, 128, 0) << kDarkWindow << false;
    QTest::newRow("navy on a dark window is lightened")
        << QColor(0, 0, 128) << kDarkWindow << false;
    QTest::newRow("blue on light grey reads already") << QColor(Qt::blue) << kLightWindow << true;
    QTest::newRow("black on sky blue reads already") << QColor(Qt::black) << kSkyBlue << true;
  }
  void Readable() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor readable = ReadableOn(wanted, background);
    QVERIFY2(ContrastRatio(readable, background) >= 4.5, qPrintable(readable.name()));
    QCOMPARE(readable == wanted, kept);
    QCOMPARE(readable.hslHue(), wanted.hslHue());
    // Just far enough: a step less in lightness would not read.
    if (!kept) {
      const QColor hsl = readable.toHsl();
      const double back =
          hsl.lightnessF() + (hsl.lightnessF() < wanted.lightnessF() ? 0.02 : -0.02);
      const QColor nearer = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), back);
      QVERIFY(ContrastRatio(nearer, background) < 4.5);
    }
  }

  // Where no shade of the hue reaches the contrast asked (7:1 on a mid grey, which neither black
  // nor white reaches), the end nearest to it stands in: black here.
  void UnreachableContrast() {
    const QColor grey(0x76, 0x76, 0x76);
    QCOMPARE(ReadableOn(QColor(Qt::red), grey, 7.0), QColor(Qt::black));
  }
};

QTEST_APPLESS_MAIN(TestContrast)
#include "test_ui_contrast.moc"
