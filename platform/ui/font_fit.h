// The windows are laid out in pixels for Liberation Sans, whose letters are as wide as those of
// the 8-point sans serif the forms were drawn with. Another family (DejaVu Sans is 15 % wider,
// Noto Sans 7 %) is taken at a smaller size, so that no caption is wider than the layout allows.
#pragma once

#include <QString>

namespace platform::ui {

// The family the windows are laid out for.
inline const QString kLayoutFamily = QStringLiteral("Liberation Sans");

// A sample of the interface's letters, and its width in ems in Liberation Sans.
inline const QString kWidthSample = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
inline constexpr double kLaidOutSampleEms = 19.01;

// The pixel size for a family whose sample is `sample_ems` wide, where the layout asks for
// `laid_out_pixels` of Liberation Sans: the largest size at which the sample is no wider than
// there (2 % left to rounding), never above the layout's own.
int FittingPixelSize(int laid_out_pixels, double sample_ems);

}  // namespace platform::ui
