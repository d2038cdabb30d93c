// How well a drawn line stands apart from what lies around it: the strongest contrast of any
// pixel of an area of a rendering with a given colour. A line that vanishes leaves only pixels
// close to the window colour there.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>

#include "platform/ui/contrast.h"

namespace test_support {

// `area` in the image's own pixels.
inline double StrongestContrast(const QImage& image, const QRect& area, const QColor& against) {
  double strongest = 1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y))
        strongest =
            std::max(strongest, platform::ui::ContrastRatio(image.pixelColor(x, y), against));
  return strongest;
}

}  // namespace test_support
