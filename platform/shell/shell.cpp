#include "platform/shell/shell.h"

#include <QProcess>

namespace platform::shell {

void XdgOpener::Open(const QString& target, const QString& working_directory) {
  // An argument vector, no shell: the target is one argument whatever it holds. Detached, so
  // nothing waits for it and it leaves no zombie behind.
  QProcess::startDetached(QStringLiteral("xdg-open"), {target}, working_directory);
}

QString NativePath(const QString& path) {
  QString out = path;
  out.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return out;
}

void Open(Opener& opener, const QString& target) { opener.Open(NativePath(target), QString()); }

void OpenUnder(Opener& opener, const QString& folder, const QString& relative) {
  opener.Open(folder + NativePath(relative), folder);
}

}  // namespace platform::shell
