#include "platform/ui/qt_options.h"

#include <QSet>

namespace platform::ui {
namespace {

// As QGuiApplication, QApplication and the X11 platform read them: options followed by a value,
// options that stand alone, and options whose value only follows "=".
const QSet<QString> kWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name"};
const QSet<QString> kAlone = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
const QSet<QString> kEqualsOnly = {"qmljsdebugger", "dialogs", "fontengine"};

enum class QtOption { kNone, kWhole, kValueFollows };

QtOption Classify(const QString& argument) {
  if (!argument.startsWith(QLatin1Char('-'))) return QtOption::kNone;
  // Qt reads "--style" as "-style".
  const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
  const qsizetype equals = word.indexOf(QLatin1Char('='));
  if (equals >= 0) {
    const QString name = word.left(equals);
    return kWithValue.contains(name) || kEqualsOnly.contains(name) ? QtOption::kWhole
                                                                   : QtOption::kNone;
  }
  if (kAlone.contains(word)) return QtOption::kWhole;
  return kWithValue.contains(word) ? QtOption::kValueFollows : QtOption::kNone;
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList kept = arguments.mid(0, 1);
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--")) {
      kept << arguments.mid(i);
      break;
    }
    switch (Classify(arguments[i])) {
      case QtOption::kNone:
        kept << arguments[i];
        break;
      case QtOption::kWhole:
        break;
      case QtOption::kValueFollows:
        ++i;  // its value, where there is one
        break;
    }
  }
  return kept;
}

}  // namespace platform::ui
