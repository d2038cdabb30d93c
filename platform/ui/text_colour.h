// A control's text in a colour of its own (a red caption, a link, the green of an accept button),
// drawn readable on whatever the colour scheme puts behind it (platform/ui/contrast.h) and
// adjusted again when the scheme changes while the program runs. Only the active and inactive
// colours are set: a disabled control keeps the style's grey.
#pragma once

#include <QColor>

class QWidget;

namespace platform::ui {

// `wanted` on the control's own background (a label's window, a button's face as the style
// paints it).
void SetReadableTextColour(QWidget* control, const QColor& wanted);

// The scheme's own link colour, kept readable in the same way.
void SetReadableLinkColour(QWidget* control);

// The colour the control's text is drawn in, as set above.
QColor TextColourOf(const QWidget* control);

}  // namespace platform::ui
