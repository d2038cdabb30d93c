// The size a stand-in family is taken at, so that captions laid out for Liberation Sans fit.
#include <QTest>

#include "platform/ui/font_fit.h"

class TestFontFit : public QObject {
  Q_OBJECT

 private slots:
  void FittingPixelSize_data() {
    QTest::addColumn<int>("laid_out");
    // Width of a sample text in multiples of the font size; Liberation Sans measures 19.01.
    QTest::addColumn<double>("sample_ems");
    QTest::addColumn<int>("pixels");
    QTest::newRow("Liberation Sans keeps the layout's size") << 11 << 19.01 << 11;
    QTest::newRow("a hair wider still keeps it") << 11 << 19.3 << 11;
    QTest::newRow("Noto Sans, 7 % wider, a pixel smaller") << 11 << 20.41 << 10;
    QTest::newRow("DejaVu Sans, 15 % wider, two pixels smaller") << 11 << 21.92 << 9;
    // Not three times the 9 pixels above: at 33 the sample is 627 pixels wide in Liberation Sans,
    // and 29 gives 636, about 1 % over, which is accepted. At 11 it is 209, and 10 would give 219,
    // about 5 % over.
    QTest::newRow("DejaVu Sans for the 33-pixel step markers") << 33 << 21.92 << 29;
    QTest::newRow("a narrower family is never taken larger") << 11 << 16.0 << 11;
    QTest::newRow("no measure at all: the layout's size") << 11 << 0.0 << 11;
  }
  void FittingPixelSize() {
    QFETCH(int, laid_out);
    QFETCH(double, sample_ems);
    QFETCH(int, pixels);
    QCOMPARE(platform::ui::FittingPixelSize(laid_out, sample_ems), pixels);
  }
};

QTEST_APPLESS_MAIN(TestFontFit)
#include "test_ui_font_fit.moc"
