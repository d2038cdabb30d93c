// Finds coloured text that does not read: every label or button of a window whose text colour is
// its own (a red caption, a link, a green button), measured against what the window actually
// paints behind it (behind a button also with the pointer over it and pressed), must reach 4.5:1.
// This is what the eye checks on a screenshot with a light and with a dark scheme.
#pragma once

#include <QPalette>
#include <QStringList>

class QWidget;

namespace test_support {

// Shows `window`, puts `scheme` in force as the application's palette (as a desktop changes its
// scheme while the program runs) and checks the coloured texts of its shown, enabled controls as
// they are painted then. `coloured` names controls that must be among them. One line per fault:
// the control, its colour, the background and the contrast.
QStringList ColouredTextFaults(QWidget* window, const QPalette& scheme,
                               const QStringList& coloured);

}  // namespace test_support
