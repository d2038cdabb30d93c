// Finds captions that the user cannot read whole: text wider than its control, text that runs
// past its parent's edge, text under a sibling that lies above it, a list line lower or narrower
// than its text or out of view, or a control that its parent cuts. This is what the screenshots
// show by eye, checked on every control of a window.
#pragma once

#include <QStringList>

class QWidget;

namespace test_support {

// One line per fault, naming the control by its object name; empty when every caption of
// `window` and of its children is whole and uncovered. Controls hidden on purpose are skipped;
// the pages of a tab control count whichever is current.
QStringList CaptionFaults(const QWidget* window);

}  // namespace test_support
