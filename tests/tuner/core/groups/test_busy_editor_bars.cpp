/*
 * Checks the arithmetic of a bar held as a left place and a width, whose two edges can be moved by
 * pointer, by key or to a given place. A press turns a grab on or off, and a later move shifts the
 * grabbed edge; the key step and the move to a place name their edge instead and need no grab.
 * Each move changes the bar in place, keeps the other edge where it was and reports which edge
 * moved. Places become label text at ten times their value and are read back from it.
 */
#include <QTest>

#include "platform/error.h"
#include "tuner/core/groups/busy_editor_bars.h"

using tuner::CadenceBar;
using tuner::EdgeGrab;
using tuner::EdgeMoves;

// addColumn and QFETCH look a type up as a metatype, and this macro has to stand at global scope,
// ahead of the first use.
Q_DECLARE_METATYPE(CadenceBar)
Q_DECLARE_METATYPE(EdgeGrab)
Q_DECLARE_METATYPE(EdgeMoves)
Q_DECLARE_METATYPE(tuner::Edge)

namespace {
const EdgeGrab kNone{false, false};
const EdgeGrab kStart{true, false};
const EdgeGrab kEnd{false, true};
}  // namespace

class TestBusyEditorBars : public QObject {
  Q_OBJECT
 private slots:
  void Press_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<EdgeGrab>("before");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<EdgeGrab>("after");
    // The start's zone runs to x = 4. The end's zone reaches both sides of the right edge: for
    // width 30, from 28 (2 px inside) to 34 (4 px outside).
    QTest::newRow("left edge grabs the start") << qint64{30} << kNone << qint64{0} << kStart;
    QTest::newRow("4 px in grabs the start") << qint64{30} << kNone << qint64{4} << kStart;
    QTest::newRow("5 px in grabs nothing") << qint64{30} << kNone << qint64{5} << kNone;
    QTest::newRow("middle grabs nothing") << qint64{30} << kNone << qint64{15} << kNone;
    QTest::newRow("2 px from the right grabs the end") << qint64{30} << kNone << qint64{28} << kEnd;
    QTest::newRow("3 px from the right grabs nothing")
        << qint64{30} << kNone << qint64{27} << kNone;
    QTest::newRow("last pixel grabs the end") << qint64{30} << kNone << qint64{29} << kEnd;
    QTest::newRow("4 px past the right grabs the end") << qint64{30} << kNone << qint64{34} << kEnd;
    QTest::newRow("5 px past the right grabs nothing")
        << qint64{30} << kNone << qint64{35} << kNone;
    // With width 3, x = 2 is in reach of both edges; a press grabs one at most.
    QTest::newRow("narrow bar: the start wins") << qint64{3} << kNone << qint64{2} << kStart;
    // A press while an edge is held lets it go wherever the press falls, so a grab lasts from one
    // press to the next.
    QTest::newRow("grabbed start is released") << qint64{30} << kStart << qint64{0} << kNone;
    QTest::newRow("grabbed end is released") << qint64{30} << kEnd << qint64{29} << kNone;
    QTest::newRow("release anywhere") << qint64{30} << kStart << qint64{15} << kNone;
  }
  void Press() {
    QFETCH(qint64, width);
    QFETCH(EdgeGrab, before);
    QFETCH(qint64, x);
    QFETCH(EdgeGrab, after);
    EdgeGrab grab = before;
    tuner::PressOnBar(x, width, grab);
    QCOMPARE(grab, after);
  }

  void Move_data() {
    QTest::addColumn<bool>("over_bar");
    QTest::addColumn<EdgeGrab>("grab");
    QTest::addColumn<CadenceBar>("before");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<CadenceBar>("after");
    QTest::addColumn<EdgeMoves>("moves");
    // Runs from 40 to 70, the end being left + width; most rows below turn on that 70.
    const CadenceBar tone{40, 30};
    const EdgeMoves start{true, false};
    const EdgeMoves end{false, true};
    const EdgeMoves none{};
    // Over the bar x is in the bar's coordinates; over the background in the window's.
    QTest::newRow("bar: start moves right")
        << true << kStart << tone << qint64{3} << CadenceBar{43, 27} << start;
    QTest::newRow("bar: start at the left edge stays")
        << true << kStart << tone << qint64{0} << tone << none;
    // For the end, x over the bar is the new width itself.
    QTest::newRow("bar: end moves left")
        << true << kEnd << tone << qint64{10} << CadenceBar{40, 10} << end;
    QTest::newRow("bar: end to the left edge gives width 0")
        << true << kEnd << tone << qint64{0} << CadenceBar{40, 0} << end;
    QTest::newRow("bar: end at its own place stays")
        << true << kEnd << tone << qint64{30} << tone << none;
    QTest::newRow("bar: nothing grabbed") << true << kNone << tone << qint64{10} << tone << none;
    // In window coordinates the start goes to x = 20 itself, and 70 - 20 = 50 is the new width.
    QTest::newRow("background: start moves left")
        << false << kStart << tone << qint64{20} << CadenceBar{20, 50} << start;
    // Over the background an edge only goes outwards: 50 is right of the start at 40, so nothing
    // moves. Coming inwards takes a move over the bar.
    QTest::newRow("background: start right of it stays")
        << false << kStart << tone << qint64{50} << tone << none;
    QTest::newRow("background: end moves right")
        << false << kEnd << CadenceBar{30, 15} << qint64{100} << CadenceBar{30, 70} << end;
    QTest::newRow("background: end left of it stays")
        << false << kEnd << tone << qint64{60} << tone << none;
    QTest::newRow("background: end to the last pixel")
        << false << kEnd << tone << qint64{368} << CadenceBar{40, 328} << end;
    // The end is at 70 - 30 = 40, left of the start. 50 is right of that end, so it counts as
    // outwards and leaves 50 - 70 = -20.
    QTest::newRow("background: negative width, end follows")
        << false << kEnd << CadenceBar{70, -30} << qint64{50} << CadenceBar{70, -20} << end;
    QTest::newRow("background: nothing grabbed")
        << false << kNone << tone << qint64{0} << tone << none;
  }
  void Move() {
    QFETCH(bool, over_bar);
    QFETCH(EdgeGrab, grab);
    QFETCH(CadenceBar, before);
    QFETCH(qint64, x);
    QFETCH(CadenceBar, after);
    QFETCH(EdgeMoves, moves);
    CadenceBar bar = before;
    const EdgeMoves got =
        over_bar ? tuner::MoveOverBar(x, grab, bar) : tuner::MoveOverBackground(x, grab, bar);
    QCOMPARE(bar.left, after.left);
    QCOMPARE(bar.width, after.width);
    QCOMPARE(got, moves);
  }

  // An arrow key moves an edge a unit as the pointer would, within the pointer's reach: the
  // background's pixels 0 to 368, and over the bar a start stops a unit short of its end while an
  // end goes as far as its start.
  void Step_data() {
    QTest::addColumn<tuner::Edge>("edge");
    QTest::addColumn<int>("direction");
    QTest::addColumn<CadenceBar>("before");
    QTest::addColumn<CadenceBar>("after");
    const CadenceBar tone{40, 30};
    QTest::newRow("end right: longer") << tuner::Edge::kEnd << 1 << tone << CadenceBar{40, 31};
    QTest::newRow("end left: shorter") << tuner::Edge::kEnd << -1 << tone << CadenceBar{40, 29};
    QTest::newRow("start left: earlier") << tuner::Edge::kStart << -1 << tone << CadenceBar{39, 31};
    QTest::newRow("start right: later") << tuner::Edge::kStart << 1 << tone << CadenceBar{41, 29};
    QTest::newRow("end onto its start: width 0")
        << tuner::Edge::kEnd << -1 << CadenceBar{40, 1} << CadenceBar{40, 0};
    QTest::newRow("end at its start stays")
        << tuner::Edge::kEnd << -1 << CadenceBar{40, 0} << CadenceBar{40, 0};
    QTest::newRow("start a unit short of its end stays")
        << tuner::Edge::kStart << 1 << CadenceBar{40, 1} << CadenceBar{40, 1};
    QTest::newRow("start at the left edge stays")
        << tuner::Edge::kStart << -1 << CadenceBar{0, 30} << CadenceBar{0, 30};
    QTest::newRow("end onto the last pixel")
        << tuner::Edge::kEnd << 1 << CadenceBar{40, 327} << CadenceBar{40, 328};
    QTest::newRow("end at the last pixel stays")
        << tuner::Edge::kEnd << 1 << CadenceBar{40, 328} << CadenceBar{40, 328};
    // The end goes from 40 to 41: being left of its start does not hold back a step outwards.
    QTest::newRow("negative width: the end comes back")
        << tuner::Edge::kEnd << 1 << CadenceBar{70, -30} << CadenceBar{70, -29};
  }
  void Step() {
    QFETCH(tuner::Edge, edge);
    QFETCH(int, direction);
    QFETCH(CadenceBar, before);
    QFETCH(CadenceBar, after);
    CadenceBar bar = before;
    const EdgeMoves moves = tuner::StepEdge(edge, direction, 368, bar);
    QCOMPARE(bar.left, after.left);
    QCOMPARE(bar.width, after.width);
    // Only the edge that moved is reported, for its label alone to be rewritten.
    QCOMPARE(moves.start, edge == tuner::Edge::kStart && bar.left != before.left);
    // Compares Right() rather than width, because a start step changes the width too while the end
    // stands still.
    QCOMPARE(moves.end, edge == tuner::Edge::kEnd && bar.Right() != before.Right());
  }

  // An edge set to a place (as a screen reader sets a slider) goes where the pointer could take
  // it and stops where the pointer would stop; the range says how far that is.
  void MoveTo_data() {
    QTest::addColumn<tuner::Edge>("edge");
    QTest::addColumn<CadenceBar>("before");
    QTest::addColumn<qint64>("lowest");
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<qint64>("place");
    QTest::addColumn<CadenceBar>("after");
    const CadenceBar tone{40, 30};
    const auto start = tuner::Edge::kStart;
    const auto end = tuner::Edge::kEnd;
    // Typed parameters let the rows give bars as {20, 50}, which operator<< could not take.
    const auto row = [&](const char* name, tuner::Edge edge, CadenceBar before, qint64 lowest,
                         qint64 highest, qint64 place, CadenceBar after) {
      QTest::newRow(name) << edge << before << lowest << highest << place << after;
    };
    row("start earlier", start, tone, 0, 69, 20, {20, 50});
    // The highest start is 69, one unit short of the end at 70; 100 is cut to it, leaving 70 - 69
    // = 1.
    row("start past its end stops a unit short", start, tone, 0, 69, 100, {69, 1});
    row("start before the window stops at 0", start, tone, 0, 69, -5, {0, 70});
    row("end before its start stops there", end, tone, 40, 368, 10, {40, 0});
    row("end past the window stops at its last pixel", end, tone, 40, 368, 1000, {40, 328});
    // The start is already at its highest place, 41 - 1 = 40, so 45 changes nothing and neither
    // flag is set.
    row("start of a bar one unit wide cannot come in", start, {40, 1}, 0, 40, 45, {40, 1});
    // The end at 40 is already left of its start at 70, so its lowest place is where it stands,
    // not the start. Going to 100 gives 100 - 70 = 30.
    row("negative width: the end only goes out", end, {70, -30}, 40, 368, 100, {70, 30});
    // The start is past the last pixel, so its lowest place is its own 400 and a request for 10
    // leaves it there.
    row("a start beyond the window only comes in", start, {400, 20}, 400, 419, 10, {400, 20});
  }
  void MoveTo() {
    QFETCH(tuner::Edge, edge);
    QFETCH(CadenceBar, before);
    QFETCH(qint64, lowest);
    QFETCH(qint64, highest);
    QFETCH(qint64, place);
    QFETCH(CadenceBar, after);
    const tuner::EdgeRange reach = tuner::ReachOf(edge, 368, before);
    QCOMPARE(reach.lowest, lowest);
    QCOMPARE(reach.highest, highest);
    CadenceBar bar = before;
    const EdgeMoves moves = tuner::MoveEdgeTo(edge, place, 368, bar);
    QCOMPARE(bar, after);
    // A flag is set exactly when the bar changed, so a request cut back to the present place
    // reports nothing.
    QCOMPARE(moves.start || moves.end, bar != before);
    // The other edge stays where it was.
    const tuner::Edge other = edge == tuner::Edge::kStart ? tuner::Edge::kEnd : tuner::Edge::kStart;
    QCOMPARE(tuner::EdgePlace(other, bar), tuner::EdgePlace(other, before));
  }

  void LabelRoundTrip_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("edit");
    QTest::newRow("typical") << qint64{40} << "400"
                             << "40";
    QTest::newRow("zero") << qint64{0} << "0"
                          << "0";
    QTest::newRow("0.1 residue would show") << qint64{3} << "30"
                                            << "3";
    QTest::newRow("last pixel") << qint64{368} << "3680"
                                << "368";
    QTest::newRow("negative") << qint64{-5} << "-50"
                              << "-5";
    // Ten times this is 2147483640, still within a 32-bit int; the next value's label, 2147483650,
    // is past the limit of 2147483647.
    QTest::newRow("largest that converts back") << qint64{214748364} << "2147483640"
                                                << "214748364";
  }
  void LabelRoundTrip() {
    QFETCH(qint64, value);
    QFETCH(QString, label);
    QFETCH(QString, edit);
    QCOMPARE(tuner::ValueLabelText(value), label);
    QCOMPARE(tuner::RegisterTextFromLabel(label), edit);
  }

  void LabelBeyondIntRange() {
    // The label is built without wrapping; it is reading it back that fails, with an error rather
    // than a wrong number.
    const QString label = tuner::ValueLabelText(2147483647);
    QCOMPARE(label, QStringLiteral("21474836470"));
    QVERIFY_THROWS_EXCEPTION(platform::Error, tuner::RegisterTextFromLabel(label));
  }
};

QTEST_GUILESS_MAIN(TestBusyEditorBars)
#include "test_busy_editor_bars.moc"
