// What accessibility sees of a CheckList: a list, named by its label (the label whose buddy it
// is, wherever in the window that label lies), whose lines are check boxes with their checked
// state; a line's toggle action checks or clears it, as a click on its box does. A line is
// named by its Qt::AccessibleTextRole where one is given (so that lines whose texts repeat can
// be told apart), else by its text.
#pragma once

namespace platform::ui {

// Installs the accessibility factory for CheckList; the first list does it.
void InstallCheckListAccessible();

}  // namespace platform::ui
