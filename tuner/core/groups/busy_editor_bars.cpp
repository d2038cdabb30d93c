#include "tuner/core/groups/busy_editor_bars.h"

#include "tuner/core/session/str_to_int.h"

namespace tuner {

void PressOnBar(qint64 x, qint64 width, EdgeGrab& grab) {
  grab.start = x < 5 && !grab.start && !grab.end;
  const qint64 from_right = x - width;
  grab.end = from_right >= -2 && from_right <= 4 && !grab.start && !grab.end;
}

EdgeMoves MoveOverBar(qint64 x, const EdgeGrab& grab, CadenceBar& bar) {
  EdgeMoves moves;
  if (grab.start && x > 0) {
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

EdgeMoves StepEdge(Edge edge, int direction, qint64 last_x, CadenceBar& bar) {
  const EdgeGrab grab{edge == Edge::kStart, edge == Edge::kEnd};
  const bool outward = edge == Edge::kStart ? direction < 0 : direction > 0;
  if (outward) {
    // The background's pixel just beyond the edge, in the window's coordinates.
    const qint64 x = edge == Edge::kStart ? bar.left - 1 : bar.Right() + 1;
    if (x < 0 || x > last_x) return {};
    return MoveOverBackground(x, grab, bar);
  }
  // The bar's pixel just inside the edge, in the bar's coordinates.
  const qint64 x = edge == Edge::kStart ? 1 : bar.width - 1;
  if (x < 0 || x >= bar.width) return {};
  return MoveOverBar(x, grab, bar);
}

QString ValueLabelText(qint64 register_value) { return QString::number(register_value * 10); }

QString RegisterTextFromLabel(const QString& label_text) {
  // Fifteen significant digits drop the binary residue of 0.1 (30 * 0.1 is 3.0000000000000004).
  return QString::number(StrToInt(label_text) * 0.1, 'g', 15);
}

}  // namespace tuner
