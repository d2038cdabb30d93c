// Finds what a screen reader would misread or could not tell apart in a window, walking the
// accessibility tree as the reader does: a window announced as a plain widget (a "filler")
// rather than a frame or a dialog; a control without a name of its own (none at all, or only the
// title of the group around it, which Qt lends when nothing else names it); two controls of one
// kind and one name side by side; a slider whose value is not what the label it controls shows;
// a line of a check list that is not a check box with a toggle action; a link that takes no focus
// or cannot be pressed.
#pragma once

#include <QStringList>

class QWidget;

namespace test_support {

// One line per fault, naming the control by its object name; empty when the window reads well.
// Hidden controls are skipped: show the tab or window to be checked first.
QStringList AccessibilityFaults(QWidget* window);

}  // namespace test_support
