// The keys a window of the desktop answers, which Qt gives only to a QDialog's push buttons:
// Enter presses the button that has the keyboard focus (a tool button never answers it, a push
// button only in a dialog), or else the window's default button; Escape does what the close box
// does.
#pragma once

class QAbstractButton;
class QPushButton;
class QWidget;

namespace platform::ui {

// Enter and the keypad's Enter in `window` press the focused button (a push or a tool button,
// not a check box); elsewhere, the enabled `default_button`, which is drawn as the default.
// A control that uses Enter itself (a link, an open list) keeps it.
void PressButtonsOnEnter(QWidget* window, QPushButton* default_button = nullptr);

// Escape in `window` closes it as its close box does: a window that only hides on closing
// only hides.
void CloseOnEscape(QWidget* window);

}  // namespace platform::ui
