/*
 * Decides from the arguments and the environment alone whether Qt has a display to try; nothing is
 * opened or contacted. The platform names are gathered first, then the signs of X11 and Wayland,
 * and only a combination that leaves no display named yields a reason. An empty reason means the
 * program may go on.
 */
#include "platform/ui/display_check.h"

#include <QFileInfo>

namespace platform::ui {
namespace {

// The value of Qt's option `name` as QGuiApplication reads it ("-platform xcb" or
// "--platform xcb"; the last one counts), or a null string.
QString QtOptionValue(const QStringList& arguments, const QString& name) {
  QString value;
  // The scan skips the program's path and stops one short of the end, so an option in last place,
  // with no value after it, is ignored.
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--")) break;
    if (arguments[i] == QLatin1Char('-') + name || arguments[i] == QLatin1String("--") + name)
      value = arguments[++i];
  }
  return value;
}

}  // namespace

// `reason` continues a sentence: it starts in lower case and has no full stop of its own.
QString NoDisplayMessage(const QString& program, const QString& reason) {
  return QStringLiteral(
             "%1: окнам программы нужен графический сеанс, а %2.\n"
             "Запустите программу в сеансе рабочего стола X11 или Wayland (он задаёт DISPLAY или "
             "WAYLAND_DISPLAY) или выберите платформу Qt параметром -platform, например: "
             "%1 -platform xcb -display :0\n"
             "Справка: %1 --help\n")
      .arg(program, reason);
}

std::optional<CommandLineEnd> MissingDisplay(const QStringList& arguments,
                                             const QProcessEnvironment& environment) {
  QString platform = QtOptionValue(arguments, QStringLiteral("platform"));
  // Null means that the option was not given at all; only then does the environment variable
  // count.
  if (platform.isNull()) platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  // A list ("xcb;wayland") is tried in order; "xcb:arguments" carries the plugin's options.
  QStringList names;
  // For example, "xcb:a;wayland" gives the names xcb and wayland; an unset platform gives none.
  for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    names << entry.section(QLatin1Char(':'), 0, 0);
  const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
                   !QtOptionValue(arguments, QStringLiteral("display")).isEmpty();
  const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();

  QString reason;
  // A named list is refused only if each entry is xcb: "xcb;wayland" counts one xcb among two
  // names and is left to Qt, even without DISPLAY.
  if (names.isEmpty() && !x11 && !wayland)
    reason = QStringLiteral("не заданы ни DISPLAY (X11), ни WAYLAND_DISPLAY (Wayland)");
  else if (!names.isEmpty() && names.count(QStringLiteral("xcb")) == names.size() && !x11)
    reason = QStringLiteral("для платформы xcb не задан DISPLAY");
  if (reason.isEmpty()) return std::nullopt;
  const QString program = QFileInfo(arguments.value(0)).fileName();
  return CommandLineEnd{kNoDisplayStatus, {}, NoDisplayMessage(program, reason)};
}

}  // namespace platform::ui
