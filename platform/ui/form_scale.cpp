/*
 * Keeps one scale for the whole process and converts between designed and drawn pixels with it.
 * Each conversion reads the scale at the moment of the call, so geometry computed before
 * SetFormScale() keeps the old scale.
 */
#include "platform/ui/form_scale.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

double& InForce() {
  static double scale = 1;
  return scale;
}

}  // namespace

double FormScaleFor(double desktop_points, const QSize& largest, const QSize& work_area) {
  double scale = desktop_points > 0 ? desktop_points / kDesignedFontPoints : 1;
  if (!largest.isEmpty() && !work_area.isEmpty())
    scale = std::min({scale, double(work_area.width()) / largest.width(),
                      double(work_area.height()) / largest.height()});
  // Applied last, so the floor of 1 wins over the work area: 800 pixels for a window of 1000 give
  // 0.8, raised to 1.
  return std::max(scale, 1.0);
}

double FormScale() { return InForce(); }

void SetFormScale(double scale) { InForce() = scale; }

int Scaled(int designed) { return static_cast<int>(std::lround(designed * FormScale())); }

QPoint Scaled(const QPoint& designed) { return {Scaled(designed.x()), Scaled(designed.y())}; }

QSize Scaled(const QSize& designed) {
  return {Scaled(designed.width()), Scaled(designed.height())};
}

QRect Scaled(const QRect& designed) {
  const QPoint top_left = Scaled(designed.topLeft());
  // The edge past the last pixel, as QRect's own right() and bottom() lie one short of it. At
  // scale 1.5, x 1 and width 3 give edges 2 and 6, hence width 4; scaling the width alone would
  // give 5 and overlap a neighbour designed at 4.
  const QPoint past = Scaled(designed.topLeft() + QPoint(designed.width(), designed.height()));
  return {top_left, QSize(past.x() - top_left.x(), past.y() - top_left.y())};
}

int DesignedAt(int drawn) {
  // The designed pixel under the drawn pixel's centre.
  return static_cast<int>(std::floor((drawn + 0.5) / FormScale()));
}

}  // namespace platform::ui
