/*
 * Shrinks a font's pixel size in proportion to how wide its letters run.
 */
#include "platform/ui/font_fit.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

int FittingPixelSize(int laid_out_pixels, double sample_ems) {
  if (sample_ems <= 0) return laid_out_pixels;
  // With 12 pixels and a sample of 21.86 ems, 12 * 19.01 * 1.02 / 21.86 is 10.64, so 10.
  const double fitting = laid_out_pixels * kLaidOutSampleEms * 1.02 / sample_ems;
  return std::clamp(static_cast<int>(std::floor(fitting)), 1, laid_out_pixels);
}

}  // namespace platform::ui
