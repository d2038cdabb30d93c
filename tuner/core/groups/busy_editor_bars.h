// The two bars of the busy-signal cadence editor as plain numbers, and the rules by which the
// pointer moves their edges. One pixel is one register unit: a bar's left edge is its minimum
// time and its right edge (left + width) its maximum. Numbers are 64-bit so that any pair of
// 32-bit register texts gives a width and a label without overflow.
#pragma once

#include <QString>
#include <QtGlobal>

namespace tuner {

struct CadenceBar {
  qint64 left = 0;
  qint64 width = 0;
  qint64 Right() const { return left + width; }
  bool operator==(const CadenceBar&) const = default;
};

// Which edges of one bar follow the pointer. A grab lasts until a later press releases it.
struct EdgeGrab {
  bool start = false;
  bool end = false;
  bool operator==(const EdgeGrab&) const = default;
};

// Which edges a move shifted, so that only their labels are rewritten.
struct EdgeMoves {
  bool start = false;
  bool end = false;
  bool operator==(const EdgeMoves&) const = default;
};

// Where a press grabs an edge: the start within its bar's kStartGrip leftmost pixels, the end
// within its kEndGrip rightmost (and up to 4 pixels past the right edge, where the bar's own
// pixels end).
inline constexpr qint64 kStartGrip = 5;
inline constexpr qint64 kEndGrip = 2;

// A press at x (bar coordinates, 0 = left edge) on a bar of `width`: with both edges released,
// the five leftmost pixels grab the start and the two rightmost (x - width in -2..4) the end;
// a press on a bar with a grabbed edge releases it.
void PressOnBar(qint64 x, qint64 width, EdgeGrab& grab);

// The pointer at x over the bar (bar coordinates): a grabbed edge moves inward to it.
EdgeMoves MoveOverBar(qint64 x, const EdgeGrab& grab, CadenceBar& bar);

// The pointer at x over the background (window client coordinates): a grabbed edge moves
// outward to it.
EdgeMoves MoveOverBackground(qint64 x, const EdgeGrab& grab, CadenceBar& bar);

enum class Edge { kStart, kEnd };

// Where an edge is: the bar's left edge for its start, its right edge for its end.
qint64 EdgePlace(Edge edge, const CadenceBar& bar);

// The places an edge can reach without the pointer leaving the window: inward only where the
// pointer's pixel lies on the bar (a start stops a unit short of its end, an end at its start),
// outward only to a pixel of the background, 0 to `last_x`. An edge that cannot move a way keeps
// its place as that way's limit, so the range always holds where the edge is.
struct EdgeRange {
  qint64 lowest = 0;
  qint64 highest = 0;
};
EdgeRange ReachOf(Edge edge, qint64 last_x, const CadenceBar& bar);

// Moves `edge` to `place`, or as near to it as ReachOf allows: where the pointer would take it,
// unit by unit, with the edge grabbed. The other edge stays; the grabs are left alone.
EdgeMoves MoveEdgeTo(Edge edge, qint64 place, qint64 last_x, CadenceBar& bar);

// One press of an arrow key on a focused bar: `edge` moves one unit left (`direction` -1) or
// right (1), as far as MoveEdgeTo takes it.
EdgeMoves StepEdge(Edge edge, int direction, qint64 last_x, CadenceBar& bar);

// A value label shows the register value times ten.
QString ValueLabelText(qint64 register_value);

// A value label's text back as the edit box shows a register value: the label's number times
// 0.1 in its shortest general form ("400" gives "40"). Throws the conversion error when the
// label does not hold a 32-bit decimal integer.
QString RegisterTextFromLabel(const QString& label_text);

}  // namespace tuner
