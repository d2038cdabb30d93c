// Mouse events go through the window as a real pointer's do: to the widget under it, or to the
// one that holds the implicit grab while a button is down.
#define QTEST_QPA_MOUSE_HANDLING
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include "platform/ui/form_scale.h"
#include "platform/ui/guard.h"
#include "tests/support/controls.h"
#include "tests/support/recording_desktop.h"
#include "tuner/registers/busy_editor.h"

using test_support::Control;

using tuner::CadenceBar;
using tuner::EdgeGrab;

namespace {

// Counted from a bar's own top. In the window it is y 60 on the tone bar (24 + 36) and y 132 on
// the pause bar (96 + 36), both clear of the axis, which covers 74 to 118.
constexpr int kBarMiddle = 36;  // a y inside both bars

// The busy-signal group's boxes and the editor that reads and writes them.
struct Editor {
  // This box is not handed to the editor; Transfer uses its preset text to show that it stays
  // untouched.
  Editor() { edit6.setText(QStringLiteral("004")); }

  // Fills the four boxes and opens the editor as the group's button does.
  void Open(const QStringList& texts) {
    // The order is minimum tone, maximum tone, minimum pause, maximum pause, and the labels
    // RxLabel5 to RxLabel8 follow it.
    for (int i = 0; i < 4; ++i) boxes_in_order[i]->setText(texts[i]);
    // An exception from Open ends up as a recorded error box rather than leaving the test, which
    // is how OpeningFails can look at the state left behind.
    platform::ui::RunGuarded(boxes, [this] { form.Open(); });
  }

  QStringList Boxes() const {
    QStringList out;
    for (const QLineEdit* e : boxes_in_order) out << e->text();
    return out;
  }

  QLabel* Label(const QString& name) const { return form.findChild<QLabel*>(name); }
  QWidget* ToneBarWidget() const {
    return Control<tuner::CadenceBarWidget>(&form, "LMDShapeControl1");
  }
  QWidget* PauseBarWidget() const {
    return Control<tuner::CadenceBarWidget>(&form, "LMDShapeControl2");
  }
  QWidget* Background() const { return Control<tuner::CadenceBackground>(&form, "Shape1"); }

  test_support::RecordingBoxes boxes;
  QLineEdit edit2, edit3, edit4, edit5, edit6;
  QLineEdit* boxes_in_order[4] = {&edit2, &edit3, &edit4, &edit5};
  // Declared last, so it is built after the line edits and the box recorder it is given, and
  // destroyed before them. Moving it up would hand it members that are not constructed yet.
  tuner::CadenceEditor form{&edit2, &edit3, &edit4, &edit5, boxes};
};

// With these texts the tone bar runs from 40 to 70 and the pause bar from 30 to 45. The labels
// show ten times the values, so 040 appears as 400. Most pointer and key cases below start from
// here.
const QStringList kTypical = {"040", "070", "030", "045"};

// Any name other than "tone" selects the pause bar, so a misspelt row would quietly test that one.
QWidget* Bar(Editor& editor, const QString& which) {
  return which == "tone" ? editor.ToneBarWidget() : editor.PauseBarWidget();
}

// The bar as drawn: a negative width is drawn as none.
QRect Drawn(const CadenceBar& bar, int top) {
  // The bar itself keeps its negative width: {70, -30} is drawn at x 70 with width 0. The casts to
  // int suit bars near the window; Opening does not call this for its far-out row.
  return QRect(int(bar.left), top, int(std::max<qint64>(bar.width, 0)), 73);
}

}  // namespace

// Each test builds its own Editor, so bars and grabs do not carry over between rows. Most tests
// open it on kTypical, act on the bars with mouse or keys, then compare the bar values, the labels
// and the four boxes.
class TestBusyEditor : public QObject {
  Q_OBJECT
 private slots:
  void Layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("background") << "Shape1" << QRect(0, 0, 369, 201);
    QTest::newRow("axis") << "LMDTechnicalLine1" << QRect(0, 74, 369, 45);
    // The place before any opening. Its left 40 and width 120 come back in OpeningFails as the
    // state that a failed opening leaves in part.
    QTest::newRow("tone bar") << "LMDShapeControl1" << QRect(40, 24, 120, 73);
    QTest::newRow("pause bar") << "LMDShapeControl2" << QRect(40, 96, 121, 73);
    QTest::newRow("button") << "SpeedButton1" << QRect(8, 296, 161, 22);
  }
  void Layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // Not opened, so the geometry is the one from construction; opening would move both bars to
    // the boxes' values.
    Editor editor;
    QCOMPARE(editor.form.findChild<QWidget*>(name)->geometry(), geometry);
  }

  void Labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");  // the caption must end before this x
    // The captions on the left start at x 8 and must end before 176, where the column of values
    // begins.
    QTest::newRow("1") << "RxLabel1" << QPoint(8, 208) << "Минимальное время сигнала:" << 176;
    QTest::newRow("2") << "RxLabel2" << QPoint(8, 232) << "Максимальное время сигнала:" << 176;
    QTest::newRow("3") << "RxLabel3" << QPoint(8, 256) << "Минимальное время паузы" << 176;
    QTest::newRow("4") << "RxLabel4" << QPoint(8, 280) << "Максимальное время паузы" << 176;
    // The values may run up to the window's width of 371, while the two long captions below must
    // stay within the background's 369.
    QTest::newRow("5") << "RxLabel5" << QPoint(176, 208) << "0" << 371;
    QTest::newRow("8") << "RxLabel8" << QPoint(176, 280) << "0" << 371;
    QTest::newRow("9") << "RxLabel9" << QPoint(80, 8)
                       << "Длительность гудка в сигнале \"Линия занята\"" << 369;
    QTest::newRow("10") << "RxLabel10" << QPoint(56, 176)
                        << "Длительность паузы в сигнале \"Линия занята\"" << 369;
  }
  void Labels() {
    QFETCH(QString, name);
    QFETCH(QPoint, pos);
    QFETCH(QString, text);
    QFETCH(int, room);
    Editor editor;
    QLabel* label = editor.Label(name);
    QCOMPARE(label->pos(), pos);
    QCOMPARE(label->text(), text);
    // right() is the last pixel the label covers, so it must be below room. The width is printed
    // on failure because it depends on the font.
    QVERIFY2(label->geometry().right() < room, qPrintable(QString::number(label->width())));
    // A label exactly as wide as its size hint neither clips its text nor covers neighbours with
    // empty space.
    QCOMPARE(label->width(), label->sizeHint().width());
  }

  void Window() {
    Editor editor;
    tuner::CadenceEditor& form = editor.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Сигнал \"Занято\""));
    QCOMPARE(form.windowType(), Qt::Tool);
    QCOMPARE(form.size(), QSize(371, 324));
    QVERIFY(!form.isVisible());
    QCOMPARE(Control<tuner::CadenceBarWidget>(&form, "LMDShapeControl1")->cursor().shape(),
             Qt::SplitHCursor);
    QCOMPARE(Control<tuner::CadenceBarWidget>(&form, "LMDShapeControl2")->cursor().shape(),
             Qt::SplitHCursor);
    // With that attribute the axis would let events through to the background behind it.
    // AxisHandlesNothing relies on the axis receiving them itself.
    QVERIFY(!Control<tuner::CadenceAxis>(&form, "LMDTechnicalLine1")
                 ->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  void Opening_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<CadenceBar>("tone");
    QTest::addColumn<CadenceBar>("pause");
    QTest::addColumn<QStringList>("labels");
    // A bar is given as its left edge and its width, and the width is maximum minus minimum: 70 -
    // 40 = 30 for the tone, 45 - 30 = 15 for the pause.
    QTest::newRow("leading zeros") << kTypical << CadenceBar{40, 30} << CadenceBar{30, 15}
                                   << QStringList{"400", "700", "300", "450"};
    QTest::newRow("minimum equals maximum")
        << QStringList{"50", "50", "0", "0"} << CadenceBar{50, 0} << CadenceBar{0, 0}
        << QStringList{"500", "500", "0", "0"};
    // The difference is kept with its sign: 40 - 70 = -30, and -5 - 30 = -35. Left plus width
    // therefore still gives the maximum, and the labels show the boxes' values even though nothing
    // can be drawn.
    QTest::newRow("maximum below minimum: drawn without width")
        << QStringList{"070", "040", "030", "-5"} << CadenceBar{70, -30} << CadenceBar{30, -35}
        << QStringList{"700", "400", "300", "-50"};
    // The limits of a 32-bit integer. The width, 2147483647 + 2147483648 = 4294967295, and the
    // labels at ten times the value no longer fit in 32 bits, so both need wider arithmetic.
    QTest::newRow("far outside the window")
        << QStringList{"-2147483648", "2147483647", "0", "368"}
        << CadenceBar{-2147483648LL, 4294967295LL} << CadenceBar{0, 368}
        << QStringList{"-21474836480", "21474836470", "0", "3680"};
  }
  void Opening() {
    QFETCH(QStringList, texts);
    QFETCH(CadenceBar, tone);
    QFETCH(CadenceBar, pause);
    QFETCH(QStringList, labels);
    Editor editor;
    editor.Open(texts);
    QVERIFY(editor.boxes.boxes.isEmpty());
    QVERIFY(editor.form.isVisible());
    QCOMPARE(editor.form.ToneBar(), tone);
    QCOMPARE(editor.form.PauseBar(), pause);
    // Far-out bars cannot be compared with Drawn, whose int casts would cut the width.
    if (tone.left > -1000 && tone.Right() < 1000) {
      QCOMPARE(editor.ToneBarWidget()->geometry(), Drawn(tone, 24));
      QCOMPARE(editor.PauseBarWidget()->geometry(), Drawn(pause, 96));
    } else {  // only the part near the window is a widget
      // The check asks just that the widget cover the full 371 pixels of the window at the bar's
      // height; how far it reaches beyond is left open.
      QVERIFY(editor.ToneBarWidget()->geometry().contains(QRect(0, 24, 371, 73)));
    }
    const QStringList shown = {editor.Label("RxLabel5")->text(), editor.Label("RxLabel6")->text(),
                               editor.Label("RxLabel7")->text(), editor.Label("RxLabel8")->text()};
    QCOMPARE(shown, labels);
  }

  void OpeningFails_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("error");
    QTest::addColumn<CadenceBar>("tone");
    QTest::addColumn<CadenceBar>("pause");
    // The values the bars are built with, as in Layout. Opening applies the boxes one at a time,
    // so a box that fails to parse leaves its own part and the later ones at these.
    const CadenceBar tone_created{40, 120};
    const CadenceBar pause_created{40, 121};
    // The first text has the letter O in place of a zero. It fails before anything is applied, so
    // both bars stay as created.
    QTest::newRow("minimum tone not a number")
        << QStringList{"4O", "070", "030", "045"} << "'4O' is not a valid integer value"
        << tone_created << pause_created;
    // The left edge is already at 20 when the empty maximum fails. The width is still the created
    // 120, so the bar now ends at 140.
    QTest::newRow("maximum tone empty: left edge already moved")
        << QStringList{"020", "", "030", "045"} << "'' is not a valid integer value"
        << CadenceBar{20, 120} << pause_created;
    // Three boxes are applied before the fourth fails: the tone is complete with 70 - 20 = 50, the
    // pause has its new left edge 30 but still the created width 121.
    QTest::newRow("maximum pause is a modem error")
        << QStringList{"020", "070", "030", "ERR"} << "'ERR' is not a valid integer value"
        << CadenceBar{20, 50} << CadenceBar{30, 121};
  }
  void OpeningFails() {
    QFETCH(QStringList, texts);
    QFETCH(QString, error);
    QFETCH(CadenceBar, tone);
    QFETCH(CadenceBar, pause);
    Editor editor;
    editor.Open(texts);
    QCOMPARE(editor.boxes.Errors(), QStringList{error});
    QVERIFY(!editor.form.isVisible());
    QCOMPARE(editor.form.ToneBar(), tone);
    QCOMPARE(editor.form.PauseBar(), pause);
    QCOMPARE(editor.ToneBarWidget()->geometry(), Drawn(tone, 24));
    // The labels are not touched by a failed opening, not even in the rows where the minimum tone
    // was read and its bar moved.
    QCOMPARE(editor.Label("RxLabel5")->text(), QStringLiteral("0"));
  }

  // Press on a bar, release, then move the pointer: the grabbed edge follows.
  void EdgeFollowsPointer_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("press_x");  // in the bar
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("move_x");  // in the bar, or in the window over the background
    QTest::addColumn<CadenceBar>("after");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The pointer moves the start from 40 to 20 while the end stays at 70, so the width grows from
    // 30 to 50.
    QTest::newRow("tone start out to 20")
        << "tone" << 3 << "background" << 20 << CadenceBar{20, 50} << "RxLabel5"
        << "200";
    // The move is given in the bar, whose left edge is at 40, so 10 means unit 50 and the width
    // shrinks to 20.
    QTest::newRow("tone start in over the bar")
        << "tone" << 0 << "bar" << 10 << CadenceBar{50, 20} << "RxLabel5"
        << "500";
    // Pixel 29 is the last of a bar 30 wide. The end may come down onto the start, which leaves a
    // width of 0 and not a negative one.
    QTest::newRow("tone end in to its left edge")
        << "tone" << 29 << "bar" << 0 << CadenceBar{40, 0} << "RxLabel6"
        << "400";
    // Pixel 3 grabs the start in the first row, pixel 5 no longer does: this pins the inner limit
    // of the press zone.
    QTest::newRow("tone 5 px in grabs nothing")
        << "tone" << 5 << "background" << 20 << CadenceBar{40, 30} << "RxLabel5"
        << "400";
    QTest::newRow("pause end out to 100")
        << "pause" << 14 << "background" << 100 << CadenceBar{30, 70} << "RxLabel8"
        << "1000";
    // 368 is the last pixel of a background 369 wide, so the width becomes 368 - 30 = 338.
    QTest::newRow("pause end out to the last pixel")
        << "pause" << 13 << "background" << 368 << CadenceBar{30, 338} << "RxLabel8"
        << "3680";
    QTest::newRow("pause middle grabs nothing")
        << "pause" << 7 << "background" << 100 << CadenceBar{30, 15} << "RxLabel8"
        << "450";
  }
  void EdgeFollowsPointer() {
    QFETCH(QString, bar);
    QFETCH(int, press_x);
    QFETCH(QString, over);
    QFETCH(int, move_x);
    QFETCH(CadenceBar, after);
    QFETCH(QString, label);
    QFETCH(QString, text);
    Editor editor;
    editor.Open(kTypical);
    // The mouse events travel through the window, so it has to be on screen before the first one
    // is sent.
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QWidget* bar_widget = Bar(editor, bar);
    // A click is a press and a release. The grab outlasts the release, so the move below drags the
    // edge with no button held.
    QTest::mouseClick(bar_widget, Qt::LeftButton, {}, QPoint(press_x, kBarMiddle));
    // The background starts at the window's corner, so its x is a bar unit at scale 1. At y 5 the
    // pointer is above the caption (y 8) and the tone bar (y 24), and the background itself gets
    // the move.
    if (over == "bar")
      QTest::mouseMove(bar_widget, QPoint(move_x, kBarMiddle));
    else
      QTest::mouseMove(editor.Background(), QPoint(move_x, 5));
    const CadenceBar& now = bar == "tone" ? editor.form.ToneBar() : editor.form.PauseBar();
    QCOMPARE(now, after);
    QCOMPARE(bar_widget->geometry(), Drawn(after, bar == "tone" ? 24 : 96));
    QCOMPARE(editor.Label(label)->text(), text);
  }

  // At a larger form scale (a larger desktop font) a bar's unit is more than a pixel: the bars
  // are drawn at their values times the scale, and the pointer's pixel is taken back to the unit
  // it lies in, so that the press zones and the labels are those of the designed editor.
  void EdgeFollowsPointerAtTheFormsScale_data() {
    QTest::addColumn<int>("press_x");  // in the tone bar, drawn pixels
    QTest::addColumn<int>("move_x");   // over the background, drawn pixels
    QTest::addColumn<CadenceBar>("after");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Pixels divided by 1.5 and rounded down give units: 4 is in unit 2, which grabs the start,
    // and 30 is unit 20. The end stays at 70, so the width is 50.
    QTest::newRow("start, 2 units in, out to unit 20")
        << 4 << 30 << CadenceBar{20, 50} << "RxLabel5"
        << "200";
    // Pixel 44 lies in unit 29, the last of 30, and 150 is unit 100, so the width becomes 100 - 40
    // = 60.
    QTest::newRow("end, its last unit, out to unit 100")
        << 44 << 150 << CadenceBar{40, 60} << "RxLabel6"
        << "1000";
    // Pixel 8 lies in unit 5, the same unit that grabs nothing at scale 1.
    QTest::newRow("5 units in grabs nothing") << 8 << 30 << CadenceBar{40, 30} << "RxLabel5"
                                              << "400";
  }
  void EdgeFollowsPointerAtTheFormsScale() {
    QFETCH(int, press_x);
    QFETCH(int, move_x);
    QFETCH(CadenceBar, after);
    QFETCH(QString, label);
    QFETCH(QString, text);
    // Set before the editor exists, since its layout is made at the scale in force.
    platform::ui::SetFormScale(1.5);
    // The scale is shared by the whole program. The guard puts it back even when a check returns
    // early, and being declared before the editor it runs after the editor is gone.
    const auto designed = qScopeGuard([] { platform::ui::SetFormScale(1); });
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    // The tone bar of 40, 24, 30 by 73 times 1.5: 60, 36, 45, and 109.5 rounded up to 110.
    QCOMPARE(editor.ToneBarWidget()->geometry(), QRect(60, 36, 45, 110));
    QTest::mouseClick(editor.ToneBarWidget(), Qt::LeftButton, {}, QPoint(press_x, 50));
    QTest::mouseMove(editor.Background(), QPoint(move_x, 5));
    QCOMPARE(editor.form.ToneBar(), after);
    QCOMPARE(editor.Label(label)->text(), text);
    QCOMPARE(editor.ToneBarWidget()->geometry(), platform::ui::Scaled(Drawn(after, 24)));
  }

  void SecondPressReleases() {
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QWidget* tone = editor.ToneBarWidget();
    QTest::mouseClick(tone, Qt::LeftButton, {}, QPoint(3, kBarMiddle));
    QVERIFY(editor.form.ToneGrab().start);
    // On its way to the second press the pointer still drags the start along.
    QTest::mouseClick(tone, Qt::RightButton, {}, QPoint(15, kBarMiddle));
    // A default EdgeGrab has neither edge held. The second press used the right button, so
    // releasing does not depend on the left one.
    QCOMPARE(editor.form.ToneGrab(), tuner::EdgeGrab{});
    // Taken from the form instead of written as numbers, because the way to the second press has
    // already moved the start. What counts is that the next move changes nothing more.
    const CadenceBar released = editor.form.ToneBar();
    QTest::mouseMove(editor.Background(), QPoint(20, 5));
    QCOMPARE(editor.form.ToneBar(), released);
  }

  // The two captions lie over the background and let its press through.
  void BackgroundPressReleasesAll_data() {
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("bare background") << QPoint(300, 5);
    // The point lies inside RxLabel9, which starts at (80, 8); the next row's point lies inside
    // RxLabel10, which starts at (56, 176).
    QTest::newRow("caption above the tone bar") << QPoint(100, 12);
    QTest::newRow("caption below the pause bar") << QPoint(100, 182);
  }
  void BackgroundPressReleasesAll() {
    QFETCH(QPoint, pos);
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QTest::mouseClick(editor.ToneBarWidget(), Qt::LeftButton, {}, QPoint(3, kBarMiddle));
    QTest::mouseClick(editor.PauseBarWidget(), Qt::LeftButton, {}, QPoint(14, kBarMiddle));
    // Each bar has a grab of its own, and both can be held at once; one press on the background
    // must end both.
    QVERIFY(editor.form.ToneGrab().start && editor.form.PauseGrab().end);
    // Sent to the form, but delivered to whatever lies at that position, so a caption that kept
    // the press would make its row fail.
    QTest::mouseClick(&editor.form, Qt::LeftButton, {}, pos);
    QCOMPARE(editor.form.ToneGrab(), tuner::EdgeGrab{});
    QCOMPARE(editor.form.PauseGrab(), tuner::EdgeGrab{});
  }

  // The axis covers the background and handles nothing: where no bar lies over it, a press keeps
  // the grabs and a move, with or without a button held, moves no edge.
  void AxisHandlesNothing_data() {
    QTest::addColumn<QString>("gesture");
    QTest::newRow("press") << "press";
    QTest::newRow("move") << "move";
    QTest::newRow("drag from a bar") << "drag";
  }
  void AxisHandlesNothing() {
    QFETCH(QString, gesture);
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QWidget* axis = Control(&editor.form, "LMDTechnicalLine1");
    const QPoint on_axis(300, 22);  // window (300, 96): right of both bars
    // Makes sure that the axis is the topmost widget at this point; otherwise the rest would pass
    // or fail for the wrong reason.
    QCOMPARE(editor.form.childAt(axis->mapToParent(on_axis)), axis);
    if (gesture == "drag") {
      // The button stays down, so the pause bar holds the implicit grab and gets the move although
      // the pointer is over the axis. DragWithButtonHeld is the counterpart: over the background
      // the same gesture does move the edge.
      QTest::mousePress(editor.PauseBarWidget(), Qt::LeftButton, {}, QPoint(14, kBarMiddle));
    } else {
      QTest::mouseClick(editor.PauseBarWidget(), Qt::LeftButton, {}, QPoint(14, kBarMiddle));
    }
    QVERIFY(editor.form.PauseGrab().end);
    if (gesture == "press")
      QTest::mouseClick(axis, Qt::LeftButton, {}, on_axis);
    else
      QTest::mouseMove(axis, on_axis);
    QVERIFY(editor.form.PauseGrab().end);
    // Still as opened: following the pointer to x 300 would have made the width 270.
    QCOMPARE(editor.form.PauseBar(), (CadenceBar{30, 15}));
    QCOMPARE(editor.Label("RxLabel8")->text(), QStringLiteral("450"));
    // Ends the press begun above, so that no button is still held when the next test starts.
    if (gesture == "drag") QTest::mouseRelease(axis, Qt::LeftButton, {}, on_axis);
  }

  // Holding the button, the edge is dragged onto the background.
  void DragWithButtonHeld() {
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QTest::mousePress(editor.ToneBarWidget(), Qt::LeftButton, {}, QPoint(3, kBarMiddle));
    QTest::mouseMove(editor.Background(), QPoint(25, 40));
    // Still left of the bar, whose start the first move brought to 25, so this point too is over
    // the background. The last position is the one that counts.
    QTest::mouseMove(editor.Background(), QPoint(20, 40));
    QTest::mouseRelease(editor.Background(), Qt::LeftButton, {}, QPoint(20, 40));
    QCOMPARE(editor.form.ToneBar(), (CadenceBar{20, 50}));
    QCOMPARE(editor.Label("RxLabel5")->text(), QStringLiteral("200"));
  }

  void Transfer_data() {
    QTest::addColumn<bool>("move_tone_start");
    QTest::addColumn<QStringList>("boxes");
    // The values go back as plain numbers, so even an untouched 040 returns as 40.
    QTest::newRow("right after opening") << false << QStringList{"40", "70", "30", "45"};
    QTest::newRow("tone start moved to 20") << true << QStringList{"20", "70", "30", "45"};
  }
  void Transfer() {
    QFETCH(bool, move_tone_start);
    QFETCH(QStringList, boxes);
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    if (move_tone_start) {
      QTest::mouseClick(editor.ToneBarWidget(), Qt::LeftButton, {}, QPoint(3, kBarMiddle));
      QTest::mouseMove(editor.Background(), QPoint(20, 5));
      // The press on the background ends the grab. Without it the pointer's way to the button
      // could drag the start further.
      QTest::mouseClick(editor.Background(), Qt::LeftButton, {}, QPoint(20, 5));
    }
    QTest::mouseClick(Control<QPushButton>(&editor.form, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(editor.Boxes(), boxes);
    QCOMPARE(editor.edit6.text(), QStringLiteral("004"));
    // The button hides the editor once the values are in the boxes.
    QVERIFY(!editor.form.isVisible());
    QVERIFY(editor.boxes.boxes.isEmpty());
  }

  // The close box only hides; a grab made before is still in force at the next opening.
  void CloseHidesAndGrabsOutliveIt() {
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QTest::mouseClick(editor.ToneBarWidget(), Qt::LeftButton, {}, QPoint(3, kBarMiddle));
    // A QPointer turns null when its object is destroyed, so the check after close() tells hiding
    // from deleting.
    QPointer<tuner::CadenceEditor> alive(&editor.form);
    QVERIFY(editor.form.close());
    QVERIFY(alive);
    QVERIFY(!editor.form.isVisible());
    // Closing transfers nothing: the texts keep their leading zeros, which a transfer would have
    // dropped.
    QCOMPARE(editor.Boxes(), kTypical);
    // Opening again sets the bars from the boxes, so the tone is back at 40 to 70, but it does not
    // clear the grabs.
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowExposed(&editor.form));
    QVERIFY(editor.form.ToneGrab().start);
    // There was no new press since the reopening; the start follows because of the grab made
    // before the close.
    QTest::mouseMove(editor.Background(), QPoint(20, 5));
    QCOMPARE(editor.form.ToneBar(), (CadenceBar{20, 50}));
  }

  // Without a mouse: the focused bar's end moves with the arrow keys, its start with Shift held,
  // a unit a press and as far as the pointer could take it; its labels follow, and Enter, the
  // window's default, brings the values to the boxes. No grab is made or released.
  void KeysMoveBars_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("boxes");
    // Two presses take the end from 70 to 72; the start and the pause bar keep their values.
    QTest::newRow("tone end right twice")
        << "tone" << int(Qt::Key_Right) << false << 2 << QStringList{"400", "720", "300", "450"}
        << QStringList{"40", "72", "30", "45"};
    QTest::newRow("tone start left with Shift")
        << "tone" << int(Qt::Key_Left) << true << 3 << QStringList{"370", "700", "300", "450"}
        << QStringList{"37", "70", "30", "45"};
    // The pause is 15 units wide, so the last five of the 20 presses do nothing: the end stops on
    // the start at 30.
    QTest::newRow("pause end left onto its start")
        << "pause" << int(Qt::Key_Left) << false << 20 << QStringList{"400", "700", "300", "300"}
        << QStringList{"40", "70", "30", "30"};
    // The start stops sooner than the end does: 20 presses would lead from 30 to 50, but it halts
    // at 44 with one unit of width left.
    QTest::newRow("pause start right, a unit short of its end")
        << "pause" << int(Qt::Key_Right) << true << 20 << QStringList{"400", "700", "440", "450"}
        << QStringList{"40", "70", "44", "45"};
  }
  void KeysMoveBars() {
    QFETCH(QString, bar);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, presses);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, boxes);
    Editor editor;
    editor.Open(kTypical);
    // Exposed is not enough here: a widget has the keyboard focus only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&editor.form));
    QWidget* widget = Bar(editor, bar);
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    for (int i = 0; i < presses; ++i)
      QTest::keyClick(widget, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QStringList shown;
    for (const char* name : {"RxLabel5", "RxLabel6", "RxLabel7", "RxLabel8"})
      shown << editor.Label(QString::fromLatin1(name))->text();
    QCOMPARE(shown, labels);
    // The keys move an edge without grabbing it, so a later pointer move does not carry it along.
    QCOMPARE(editor.form.ToneGrab(), EdgeGrab());
    QCOMPARE(editor.form.PauseGrab(), EdgeGrab());
    QTest::keyClick(widget, Qt::Key_Return);
    QCOMPARE(editor.Boxes(), boxes);
    QVERIFY(!editor.form.isVisible());
  }

  // Escape hides the editor as its close box does, and transfers nothing.
  void EscapeHides() {
    Editor editor;
    editor.Open(kTypical);
    QVERIFY(QTest::qWaitForWindowActive(&editor.form));
    editor.ToneBarWidget()->setFocus();
    // Takes the end to 71 first. A transfer on Escape would then change the boxes, and the last
    // check would see it.
    QTest::keyClick(editor.ToneBarWidget(), Qt::Key_Right);
    QTest::keyClick(editor.ToneBarWidget(), Qt::Key_Escape);
    QVERIFY(!editor.form.isVisible());
    QCOMPARE(editor.Boxes(), kTypical);
  }
};

// The widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestBusyEditor)
#include "test_busy_editor.moc"
