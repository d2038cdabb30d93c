#include "tuner/app/help_file.h"

#include <QDir>
#include <QFileInfo>

#include "platform/shell/windows_program.h"

namespace tuner {

QString HelpFile(const QString& current_folder, const QString& program_folder) {
  // A program under the help file's name is no help file: "Помощь" opens, it does not run.
  const QFileInfo help(QDir(current_folder), QStringLiteral("vyro520.hlp"));
  if (help.isFile() && !platform::shell::IsWindowsProgram(help.absoluteFilePath()))
    return help.absoluteFilePath();
  // The same relative place under an install prefix (bin/ and share/) and in the build tree.
  const QFileInfo guide(QDir(program_folder), QStringLiteral(VYRO_GUIDE_FROM_PROGRAM));
  if (guide.isFile()) return QDir::cleanPath(guide.absoluteFilePath());
  return {};
}

}  // namespace tuner
