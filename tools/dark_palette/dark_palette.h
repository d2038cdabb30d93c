// A dark colour scheme as desktops give one (the colours of a common dark theme), for the tests of
// coloured texts and for the screenshots. Its link colour is the theme's own light blue.
#pragma once

#include <QColor>
#include <QPalette>

namespace dark_palette {

inline QPalette DarkPalette() {
  const QColor window(0x31, 0x36, 0x3b);
  const QColor text(0xef, 0xf0, 0xf1);
  const QColor base(0x23, 0x26, 0x29);
  QPalette palette(text, window, window.lighter(130), window.darker(130), window.darker(110), text,
                   text, base, window);
  palette.setColor(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
  palette.setColor(QPalette::LinkVisited, QColor(0x9b, 0x59, 0xb6));
  palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
  palette.setColor(QPalette::HighlightedText, text);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, text.darker(150));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, text.darker(180));
  return palette;
}

}  // namespace dark_palette
