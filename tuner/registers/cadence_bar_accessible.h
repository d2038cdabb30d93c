// What accessibility sees of a bar of the cadence editor: a slider, named with the two times it
// spans, whose value is its end (the edge the arrow keys move); its two children are sliders too,
// its start and its end, each named by the label that captions it and holding the value the
// window shows for it (the register value × 10), with the range the pointer could take it over.
// Each edge is set by its value or stepped by the increase and decrease actions, as the keys and
// the pointer move it. While the keys move the start, the reader's focus is on the start.
#pragma once

#include "tuner/core/groups/busy_editor_bars.h"

namespace tuner {

class CadenceBarWidget;

// Installs the accessibility factory for the bars; the first bar does it.
void InstallCadenceBarAccessible();

// Tells accessibility the new values of the edges that moved.
void AnnounceEdgeValues(CadenceBarWidget* bar, EdgeMoves moves);

// Tells accessibility that the focus went to the start, or back to the bar (StartStepped()).
void AnnounceFollowedEdge(CadenceBarWidget* bar);

}  // namespace tuner
