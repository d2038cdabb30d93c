// The colours of the cadence editor's drawing. On a light scheme they are the form's own: a light
// sky-blue background framed in black, a black time axis, the tone bar shaded from sky blue to
// blue and the pause bar white, both outlined in black. On a dark scheme that sky blue would be
// the one glaring panel of the desktop: the drawing takes the scheme's list colour for its
// background, its text colour for the lines, its selection colour for the tone bar and its light
// shade for the pause bar.
#pragma once

#include <QColor>
#include <QPalette>

namespace tuner {

struct CadenceLook {
  QColor background;
  QColor ink;  // frame, axis, outlines and the captions over the background
  QColor tone_from;
  QColor tone_to;
  QColor pause;
};

CadenceLook CadenceLookFor(const QPalette& palette);

}  // namespace tuner
