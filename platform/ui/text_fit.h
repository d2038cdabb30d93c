// Controls placed in pixels but sized to their own text (labels, check boxes). They follow their
// font: when it changes after start (a desktop applies its font, a style changes) the size is
// taken again, so that a caption never stays cut at the width of an earlier font.
#pragma once

class QWidget;

namespace platform::ui {

// Sizes `control` to its text now (as it is first shown where it sits in a hidden part of its
// window, such as a page of tabs not shown), and at every change of its font or style. A minimum
// or maximum size set on it still holds.
void SizeToText(QWidget* control);

}  // namespace platform::ui
