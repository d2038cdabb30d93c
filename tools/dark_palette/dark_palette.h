// A dark colour scheme as desktops give one (the colours of a common dark theme), for the tests of
// coloured texts and for the screenshots. Its link colour is the theme's own light blue. And the
// dark scheme that qt6ct ships, for the tests.
#pragma once

#include <QColor>
#include <QPalette>
#include <iterator>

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

// The dark scheme that qt6ct ships ("darker"), as qt6ct puts it in force: every colour role
// from its file, in QPalette's order, the same for all three groups but the disabled texts.
inline QPalette Qt6ctDarkerPalette() {
  const char* const roles[] = {"#ffffff", "#424245", "#979797",  "#5e5c5b", "#302f2e", "#4a4947",
                               "#ffffff", "#ffffff", "#ffffff",  "#3d3d3d", "#222020", "#e7e4e0",
                               "#12608a", "#f9f9f9", "#0986d3",  "#a70b06", "#5c5b5a", "#ffffff",
                               "#3f3f36", "#ffffff", "#80ffffff"};
  QPalette palette;
  for (int role = 0; role < int(std::size(roles)); ++role)
    palette.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(roles[role])));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return palette;
}

}  // namespace dark_palette
