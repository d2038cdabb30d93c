/*
 * Decides whether a line drawn by the style needs another colour, and repaints a picture of it in
 * that colour. The line's colour is taken from the picture, its contrast under the style's
 * standard palette is measured by painting it once more, and that contrast is then asked of it
 * against the current window. The measurements stay in one static table without a lock, so calls
 * belong on the GUI thread.
 */
#include "platform/ui/style_lines.h"

#include <QHash>
#include <QPainter>
#include <QStyle>

#include "platform/ui/contrast.h"

namespace platform::ui {
namespace {

// The colour of most of the opaque pixels: the line's own, its antialiased edges left out.
QColor LineColourIn(const QImage& image) {
  // This format keeps each pixel as an unpremultiplied QRgb, which the scan lines below are read
  // as.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(line[x]) == 255) ++counts[line[x]];
  }
  QRgb most = 0;
  int most_count = 0;
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
    if (it.value() > most_count) {
      most = it.key();
      most_count = it.value();
    }
  // An image with no fully opaque pixel has no line colour, and the invalid result tells callers
  // so.
  return most_count ? QColor::fromRgb(most) : QColor();
}

QColor WindowOf(const QPalette& palette) {
  return palette.color(QPalette::Active, QPalette::Window);
}

// The line's contrast with the window on the style's own scheme; 1 where it draws none there.
double StandardContrast(const QStyle* style, const char* kind, const LinePainting& paint) {
  static QHash<QString, double> known;
  // For example "fusion/slider ticks"; style objects of the same name share the entry.
  const QString key = style->name() + QLatin1Char('/') + QLatin1String(kind);
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
  const QPalette standard = style->standardPalette();
  const QColor drawn = LineColourIn(paint(standard));
  const double contrast = drawn.isValid() ? ContrastRatio(drawn, WindowOf(standard)) : 1.0;
  known.insert(key, contrast);
  return contrast;
}

}  // namespace

QColor LineColourOverride(const QStyle* style, const char* kind, const QImage& drawn,
                          const QPalette& palette, const LinePainting& paint) {
  const QColor line = LineColourIn(drawn);
  if (!line.isValid()) return {};
  const QColor wanted = ReadableOn(line, WindowOf(palette), StandardContrast(style, kind, paint));
  // An unchanged colour comes back invalid, which lets the slider paint itself in the usual way.
  return wanted == line ? QColor() : wanted;
}

QImage Recoloured(const QImage& image, const QColor& colour) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&out);
  // SourceIn scales the fill by the alpha already there: a half-covered edge pixel stays half
  // covered, a transparent one transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  // The painter counts in logical units, so 200 pixels at a ratio of 2 are filled as 100.
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(out.size()) / out.devicePixelRatio()), colour);
  return out;
}

}  // namespace platform::ui
