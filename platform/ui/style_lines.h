// A line that the style shades from the window colour (a slider's tick marks, a list's frame)
// stands apart from the window on the style's own light scheme and all but vanishes on a dark
// one: Fusion takes the window colour 40 % darker, 2:1 on its light grey, 1.1:1 on a dark grey.
// Such a line is kept as distinct from the window on every scheme as on the style's own.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <functional>

class QStyle;

namespace platform::ui {

// What the style paints for one kind of line with a given palette, on a transparent image.
using LinePainting = std::function<QImage(const QPalette& palette)>;

// `drawn` is what `paint` gave with `palette`. Where its line stands apart from the palette's
// window colour less than the same line does with the style's standard palette: the colour to
// draw it in instead, the nearest of its hue that stands apart as much. Else, or where nothing
// is drawn, an invalid colour: the style's own line is kept. `kind` names the line, so that the
// standard palette's contrast is worked out once per style and kind.
QColor LineColourOverride(const QStyle* style, const char* kind, const QImage& drawn,
                          const QPalette& palette, const LinePainting& paint);

// `image` with every pixel in `colour`, its coverage kept.
QImage Recoloured(const QImage& image, const QColor& colour);

}  // namespace platform::ui
