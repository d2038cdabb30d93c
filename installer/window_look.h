// Font sizes, colours and placement shared by the installer's three windows. The windows are laid
// out in pixels for an 8 pt sans-serif font; the form font (platform::ui::FormFont) at fixed pixel
// sizes keeps that layout independent of the display's DPI.
#pragma once

#include <QColor>

class QWidget;

namespace installer {

inline constexpr int kTextPixels = 11;        // the 8 pt window font
inline constexpr int kStepMarkerPixels = 33;  // "1." to "4." of the wizard
inline constexpr int kStepButtonPixels = 16;  // the wizard's four step buttons

inline const QColor kOpenColour{255, 0, 0};  // step still to do; the decline button
inline const QColor kDoneColour{0, 128, 0};  // step done; the accept button

// Places a window at the centre of the screen it is on.
void CentreOnScreen(QWidget* window);

// Shows a sub-window: centred the first time (`placed` remembers it), brought to the front when
// it is already visible.
void ShowSubWindow(QWidget* window, bool& placed);

}  // namespace installer
