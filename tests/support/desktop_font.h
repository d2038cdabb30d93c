// A desktop's font as a platform theme applies it (qt6ct, the GTK theme): to the application as a
// whole and to each widget class the theme may name a font for, once the program's windows
// exist. What it replaced comes back when it is destroyed.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <utility>

namespace test_support {

class DesktopFont {
 public:
  explicit DesktopFont(const QFont& font);
  ~DesktopFont();
  DesktopFont(const DesktopFont&) = delete;
  DesktopFont& operator=(const DesktopFont&) = delete;

 private:
  QFont application_font_;
  QList<std::pair<QByteArray, QFont>> class_fonts_;
};

}  // namespace test_support
