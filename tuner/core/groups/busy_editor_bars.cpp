/*
 * Moves the edges of a cadence bar, by pointer or by arrow key. A press sets the grab flags, and
 * the two pointer moves read them and change the bar. Keyboard steps need no grab: they go through
 * MoveEdgeTo, which limits the place to what ReachOf gives. The moves return which edges shifted.
 */
#include "tuner/core/groups/busy_editor_bars.h"

#include <algorithm>

#include "tuner/core/session/str_to_int.h"

namespace tuner {

void PressOnBar(qint64 x, qint64 width, EdgeGrab& grab) {
  grab.start = x < kStartGrip && !grab.start && !grab.end;
  const qint64 from_right = x - width;
  // This test sees the start flag just set, so on a bar 4 wide a press at 3, within both grips,
  // grabs the start alone.
  grab.end = from_right >= -kEndGrip && from_right <= 4 && !grab.start && !grab.end;
}

EdgeMoves MoveOverBar(qint64 x, const EdgeGrab& grab, CadenceBar& bar) {
  EdgeMoves moves;
  if (grab.start && x > 0) {
    // Width and left change by the same amount in opposite directions, so the right edge stays
    // put.
    bar.width -= x;
    bar.left += x;
    moves.start = true;
  }
  if (grab.end && x < bar.width) {
    bar.width = x;
    moves.end = true;
  }
  return moves;
}

EdgeMoves MoveOverBackground(qint64 x, const EdgeGrab& grab, CadenceBar& bar) {
  EdgeMoves moves;
  if (grab.start && x < bar.left) {
    // The width must grow first, while bar.left still holds the old edge.
    bar.width += bar.left - x;
    bar.left = x;
    moves.start = true;
  }
  if (grab.end && x > bar.Right()) {
    bar.width = x - bar.left;
    moves.end = true;
  }
  return moves;
}

qint64 EdgePlace(Edge edge, const CadenceBar& bar) {
  return edge == Edge::kStart ? bar.left : bar.Right();
}

// With last_x 99, a bar at 10 of width 20 lets its start go from 0 to 29 and its end from 10 to
// 99.
EdgeRange ReachOf(Edge edge, qint64 last_x, const CadenceBar& bar) {
  if (edge == Edge::kStart) {
    // Outward while the pixel before it is on the background; inward while the bar keeps a unit.
    const bool outward = bar.left >= 1 && bar.left <= last_x + 1;
    return {outward ? 0 : bar.left, bar.width >= 2 ? bar.Right() - 1 : bar.left};
  }
  const bool outward = bar.Right() >= -1 && bar.Right() <= last_x - 1;
  return {bar.width >= 1 ? bar.left : bar.Right(), outward ? last_x : bar.Right()};
}

EdgeMoves MoveEdgeTo(Edge edge, qint64 place, qint64 last_x, CadenceBar& bar) {
  const EdgeRange reach = ReachOf(edge, last_x, bar);
  // std::clamp needs lowest <= highest; ReachOf ensures it by always including the edge's present
  // place.
  const qint64 to = std::clamp(place, reach.lowest, reach.highest);
  if (to == EdgePlace(edge, bar)) return {};
  if (edge == Edge::kStart) {
    bar.width -= to - bar.left;
    bar.left = to;
    return {true, false};
  }
  bar.width = to - bar.left;
  return {false, true};
}

EdgeMoves StepEdge(Edge edge, int direction, qint64 last_x, CadenceBar& bar) {
  return MoveEdgeTo(edge, EdgePlace(edge, bar) + direction, last_x, bar);
}

QString ValueLabelText(qint64 register_value) { return QString::number(register_value * 10); }

QString RegisterTextFromLabel(const QString& label_text) {
  // Fifteen significant digits drop the binary residue of 0.1 (30 * 0.1 is 3.0000000000000004).
  return QString::number(StrToInt(label_text) * 0.1, 'g', 15);
}

}  // namespace tuner
