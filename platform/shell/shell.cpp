#include "platform/shell/shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/shell/windows_program.h"

namespace platform::shell {

Opened SystemOpener::Open(const QString& target, const QString& working_directory) {
  // Detached, so that nothing waits for it and it leaves no zombie behind; one argument whatever
  // the target holds.
  const QFileInfo file(target);
  if (IsWindowsProgram(target)) {
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty()) return Opened::kNeedsWine;
    // The absolute path: a name that begins with '-' is never taken for an option of wine's.
    QProcess::startDetached(wine, {file.absoluteFilePath()}, working_directory);
    return Opened::kUnderWine;
  }
  // As Windows' shell refuses an .exe that is not a valid program, rather than guess.
  if (file.isFile() && file.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0)
    return Opened::kNotAProgram;
  QProcess::startDetached(QStringLiteral("xdg-open"), {target}, working_directory);
  return Opened::kToDesktop;
}

QString NativePath(const QString& path) {
  QString out = path;
  out.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return out;
}

Opened Open(Opener& opener, const QString& target) {
  return opener.Open(NativePath(target), QString());
}

Opened OpenUnder(Opener& opener, const QString& folder, const QString& relative) {
  return opener.Open(folder + NativePath(relative), folder);
}

}  // namespace platform::shell
