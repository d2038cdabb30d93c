// Finds coloured text that does not read: every label or button of a window whose text colour is
// its own (a red caption, a link, a green button), measured against what the window actually
// paints behind it, must reach 4.5:1. This is what the eye checks on a screenshot with a light
// and with a dark scheme.
#pragma once

#include <QStringList>

class QWidget;

namespace test_support {

struct ContrastReport {
  QStringList checked;  // the controls with a text colour of their own, by object name
  QStringList faults;   // the control, its colour, the background and the contrast
};

// Checks the shown, enabled controls of `window`, as it is painted now.
ContrastReport CheckTextContrast(QWidget* window);

}  // namespace test_support
