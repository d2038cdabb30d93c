/*
 * Drives a shown slider with the mouse, the wheel, the keyboard and calls from the program, and
 * checks when it raises Changed, where its value ends and how clearly its tick marks show. A new
 * slider with range 3 to 20 and value 13 is built for each data row, so no row depends on the one
 * before; the tick mark test builds another one inside a window of its own. Spies are attached
 * after the starting value is set, so they count only the action under test. Mouse positions are
 * asked of the style, not written as numbers, so they follow the style's own layout.
 */
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

#include "platform/ui/slider.h"
#include "tests/support/drawn_lines.h"
#include "tests/support/user_input.h"
#include "tools/dark_palette/dark_palette.h"

using platform::ui::Slider;

namespace {

// Where the style puts one part of the slider, in the slider's own coordinates. The option is
// filled by hand from the public getters because QSlider's own initStyleOption() is protected. The
// handle is placed by sliderPosition, so the answer holds only until the slider moves: take it
// again after a change. Copying invertedAppearance() straight to upsideDown suits a horizontal
// slider laid out left to right.
QRect PartRect(Slider& slider, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(&slider);
  option.orientation = slider.orientation();
  option.minimum = slider.minimum();
  option.maximum = slider.maximum();
  option.sliderPosition = slider.sliderPosition();
  option.sliderValue = slider.value();
  option.tickPosition = slider.tickPosition();
  option.pageStep = slider.pageStep();
  option.singleStep = slider.singleStep();
  option.upsideDown = slider.invertedAppearance();
  return slider.style()->subControlRect(QStyle::CC_Slider, &option, part, &slider);
}

}  // namespace

class TestSlider : public QObject {
  Q_OBJECT
  std::unique_ptr<Slider> slider_;

 private slots:
  // Runs before each data row. The wait matters because the tests send mouse and key events, which
  // need a window already on screen.
  void init() {
    slider_ = std::make_unique<Slider>();
    slider_->setGeometry(0, 0, 305, 33);
    slider_->setRange(3, 20);
    slider_->SetValue(13);
    slider_->show();
    QVERIFY(QTest::qWaitForWindowExposed(slider_.get()));
  }
  void cleanup() { slider_.reset(); }

  void SetValueClampsSilently_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::newRow("inside") << 7 << 7;
    QTest::newRow("minimum") << 3 << 3;
    QTest::newRow("below: nearest end") << 0 << 3;
    QTest::newRow("far below") << -1000 << 3;
    QTest::newRow("above: nearest end") << 21 << 20;
    QTest::newRow("same value") << 13 << 13;
  }
  // The count must be 0 also where the value does change, as from 13 to 7: silence is the rule for
  // calls by the program, not a sign that nothing moved.
  void SetValueClampsSilently() {
    QFETCH(int, value);
    QFETCH(int, stored);
    QSignalSpy changed(slider_.get(), &Slider::Changed);
    slider_->SetValue(value);
    QCOMPARE(slider_->value(), stored);
    QCOMPARE(changed.count(), 0);
  }

  // Qt's own setValue() by the program raises nothing either.
  void ProgramSetValueRaisesNothing() {
    QSignalSpy changed(slider_.get(), &Slider::Changed);
    slider_->setValue(5);
    // The value is 5 by now, so the narrower range forces it down to 4: a change made by the range
    // is silent too.
    slider_->setRange(3, 4);
    QCOMPARE(changed.count(), 0);
  }

  // A press on the track moves the thumb; Changed comes once, on release: for the left button
  // always, for another button where it moved the thumb (the middle button jumps it there).
  void PressOnTrack_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("changed");
    QTest::newRow("left button") << int(Qt::LeftButton) << 1;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << 1;
    QTest::newRow("right button") << int(Qt::RightButton) << 0;
  }
  void PressOnTrack() {
    QFETCH(int, button);
    QFETCH(int, changed);
    QSignalSpy spy(slider_.get(), &Slider::Changed);
    const QRect groove = PartRect(*slider_, QStyle::SC_SliderGroove);
    // The thumb at 13 stands (13 - 3) / 17, about 59 percent, along the track, so a point near the
    // right end lies beyond it and a press there can only raise the value.
    const QPoint near_right_end(groove.right() - 4, groove.center().y());
    QTest::mousePress(slider_.get(), Qt::MouseButton(button), {}, near_right_end);
    // Checked between press and release, since the final count alone could not tell a signal on
    // press from one on release.
    QCOMPARE(spy.count(), 0);
    QTest::mouseRelease(slider_.get(), Qt::MouseButton(button), {}, near_right_end);
    QCOMPARE(spy.count(), changed);
    if (changed) QVERIFY(slider_->value() > 13);
  }

  void DragRaisesOnceOnRelease() {
    QSignalSpy spy(slider_.get(), &Slider::Changed);
    // Taken before the press, as the handle's place changes with every move that follows.
    const QPoint from = PartRect(*slider_, QStyle::SC_SliderHandle).center();
    QTest::mousePress(slider_.get(), Qt::LeftButton, {}, from);
    // The range has 17 steps over less than 305 pixels, so 60 pixels pass at least three values; a
    // slider reporting while it is dragged would fail inside the loop.
    for (int dx = 10; dx <= 60; dx += 10) {
      QTest::mouseMove(slider_.get(), from + QPoint(dx, 0));
      QCOMPARE(spy.count(), 0);
    }
    QTest::mouseRelease(slider_.get(), Qt::LeftButton, {}, from + QPoint(60, 0));
    QCOMPARE(spy.count(), 1);
    QVERIFY(slider_->value() > 13);
  }

  // Every keyboard step raises Changed; a key that moves nothing (at an end) raises nothing.
  void KeyboardSteps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("changed");
    QTest::newRow("right three times") << 13 << int(Qt::Key_Right) << 3 << 16 << 3;
    QTest::newRow("left twice") << 13 << int(Qt::Key_Left) << 2 << 11 << 2;
    // A jump over ten values is still one step of the user's, so it counts once.
    QTest::newRow("home") << 13 << int(Qt::Key_Home) << 1 << 3 << 1;
    QTest::newRow("end") << 13 << int(Qt::Key_End) << 1 << 20 << 1;
    QTest::newRow("right at maximum") << 20 << int(Qt::Key_Right) << 2 << 20 << 0;
    QTest::newRow("left at minimum") << 3 << int(Qt::Key_Left) << 1 << 3 << 0;
    QTest::newRow("unrelated key") << 13 << int(Qt::Key_A) << 1 << 13 << 0;
  }
  // A notch of the mouse wheel is a step of the user's as well.
  void WheelSteps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("changed");
    // One notch is worth exactly 1, from 13 to 14, however many lines the desktop scrolls for a
    // notch.
    QTest::newRow("up") << 13 << true << 14 << 1;
    QTest::newRow("down") << 13 << false << 12 << 1;
    QTest::newRow("up at maximum") << 20 << true << 20 << 0;
  }
  void WheelSteps() {
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, value);
    QFETCH(int, changed);
    slider_->SetValue(start);
    QSignalSpy spy(slider_.get(), &Slider::Changed);
    test_support::TurnWheel(slider_.get(), up);
    QCOMPARE(slider_->value(), value);
    QCOMPARE(spy.count(), changed);
  }

  void KeyboardSteps() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, value);
    QFETCH(int, changed);
    slider_->SetValue(start);
    QSignalSpy spy(slider_.get(), &Slider::Changed);
    for (int i = 0; i < presses; ++i) QTest::keyClick(slider_.get(), Qt::Key(key));
    QCOMPARE(slider_->value(), value);
    QCOMPARE(spy.count(), changed);
  }

  // The tick marks below the handle stand apart from the window as much on a dark scheme as on
  // the style's own light one, where the style's shade of the window colour all but vanishes.
  void TickMarksStandApart_data() {
    QTest::addColumn<QPalette>("scheme");
    QTest::newRow("dark") << dark_palette::DarkPalette();
    QTest::newRow("qt6ct darker") << dark_palette::Qt6ctDarkerPalette();
  }
  void TickMarksStandApart() {
    QFETCH(QPalette, scheme);
    // Without the focus, which some styles mark on the ticks in the selection colour.
    QWidget window;
    // Declared after its parent, so it is destroyed first; in the other order the window would
    // delete an object on the stack.
    Slider slider(&window);
    slider.setFocusPolicy(Qt::NoFocus);
    slider.setGeometry(0, 0, 305, 33);
    slider.setRange(3, 20);
    slider.SetValue(13);
    // Taller than the slider's 33 pixels, which leaves a strip below where the pointer can rest
    // without lighting up the handle.
    window.resize(305, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&window, QPoint(0, 59));  // nor the pointer
    const QRect handle = PartRect(slider, QStyle::SC_SliderHandle);
    // From the row under the handle to the slider's lower edge. QRect::bottom() is the last row
    // inside, hence the ones: with a bottom of 25 the strip starts at 26 and is 33 - 25 - 1 = 7
    // high.
    const QRect marks(0, handle.bottom() + 1, slider.width(),
                      slider.height() - handle.bottom() - 1);
    // The slider takes the palette from its window, and contrast is measured against that same
    // palette's window colour, so results of two schemes compare. The grabbed image is in device
    // pixels: at a ratio of 2 a strip 305 by 7 becomes 610 by 14.
    const auto strongest = [&](const QPalette& palette) {
      window.setPalette(palette);
      const QImage image = slider.grab().toImage();
      const qreal scale = image.devicePixelRatio();
      return test_support::StrongestContrast(image,
                                             QRect(marks.topLeft() * scale, marks.size() * scale),
                                             palette.color(QPalette::Window));
    };
    const double own = strongest(slider.style()->standardPalette());
    // Guards the comparison below: with no marks drawn at all, both contrasts would be equally low
    // and the test would pass.
    QVERIFY2(own > 1.5, qPrintable(QString::number(own)));
    const double dark = strongest(scheme);
    // The 0.01 allows for rounding of colours: against 1.80, a contrast of 1.795 passes and 1.78
    // fails.
    QVERIFY2(dark >= own - 0.01,
             qPrintable(QStringLiteral("%1:1, %2:1 on the style's own").arg(dark).arg(own)));
  }
};

QTEST_MAIN(TestSlider)
#include "test_ui_slider.moc"
