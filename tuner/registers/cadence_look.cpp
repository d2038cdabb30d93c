/*
 * Picks the drawing's colours from the active palette: fixed ones if the background is at least as
 * light as the text, otherwise the scheme's own.
 */
#include "tuner/registers/cadence_look.h"

#include "platform/ui/contrast.h"

namespace tuner {

CadenceLook CadenceLookFor(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  if (base.lightnessF() >= text.lightnessF())
    return {QColor(0x87, 0xce, 0xfa), Qt::black, QColor(0x87, 0xce, 0xeb), QColor(0x00, 0x00, 0xff),
            Qt::white};
  // darker(250) divides the brightness by 2.5, so a highlight of brightness 250 is shaded from
  // 100.
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  return {base, platform::ui::ReadableOn(text, base), highlight.darker(250), highlight,
          palette.color(QPalette::Active, QPalette::Light)};
}

}  // namespace tuner
