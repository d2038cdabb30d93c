// Colours of text that stay readable on any colour scheme. The forms name fixed colours (red
// captions, a green accept button, navy links) chosen for a light grey window; on a dark scheme
// they fall to 2:1 or 3:1. A colour is kept where it reads well and otherwise moved, in its own
// hue, just far enough towards black or white.
#pragma once

#include <QColor>

namespace platform::ui {

// The smallest contrast asked of text: WCAG 2's 4.5:1 for body text.
inline constexpr double kReadableContrast = 4.5;

// The contrast of two colours as WCAG 2 measures it, from 1 (alike) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted` where it reaches `minimum` against `background`; else the colour of the same hue and
// saturation nearest to it that does, darker on a light background and lighter on a dark one
// (black or white where no shade of the hue reaches it).
QColor ReadableOn(const QColor& wanted, const QColor& background,
                  double minimum = kReadableContrast);

}  // namespace platform::ui
