#include "platform/ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum) {
  if (ContrastRatio(wanted, background) >= minimum) return wanted;
  // Towards black where black contrasts more with the background, else towards white.
  const bool darker = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
  const QColor hsl = wanted.toHsl();
  const auto shade = [&](double lightness) {
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
  };
  // The lightness between the wanted one and the end that just reaches the contrast.
  double near = hsl.lightnessF();
  double far = darker ? 0.0 : 1.0;
  if (ContrastRatio(shade(far), background) < minimum) return shade(far);
  for (int step = 0; step < 20; ++step) {
    const double middle = (near + far) / 2;
    (ContrastRatio(shade(middle), background) >= minimum ? far : near) = middle;
  }
  return shade(far);
}

}  // namespace platform::ui
