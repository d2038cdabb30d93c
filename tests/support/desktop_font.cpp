#include "tests/support/desktop_font.h"

#include <QApplication>

namespace test_support {
namespace {

// The classes QApplication gives a platform theme's fonts to.
const char* const kThemedClasses[] = {
    "QMenu",       "QMenuBar",    "QMenuItem",    "QMessageBox",           "QLabel",
    "QTipLabel",   "QTitleBar",   "QStatusBar",   "QMdiSubWindowTitleBar", "QDockWidgetTitle",
    "QPushButton", "QCheckBox",   "QRadioButton", "QToolButton",           "QAbstractItemView",
    "QListView",   "QHeaderView", "QListBox",     "QComboMenuItem",        "QComboLineEdit"};

}  // namespace

DesktopFont::DesktopFont(const QFont& font) : application_font_(QApplication::font()) {
  for (const char* name : kThemedClasses)
    class_fonts_.append({QByteArray(name), QApplication::font(name)});
  // The application's font first: setting it clears the classes' fonts.
  QApplication::setFont(font);
  for (const char* name : kThemedClasses) QApplication::setFont(font, name);
}

DesktopFont::~DesktopFont() {
  QApplication::setFont(application_font_);
  for (const auto& [name, font] : class_fonts_)
    if (font != application_font_) QApplication::setFont(font, name.constData());
}

}  // namespace test_support
