#include "tuner/app/help_file.h"

#include <QDir>
#include <QFileInfo>

namespace tuner {

QString HelpFile(const QString& current_folder, const QString& program_folder) {
  const QFileInfo help(QDir(current_folder), QStringLiteral("vyro520.hlp"));
  if (help.isFile()) return help.absoluteFilePath();
  // The same relative place under an install prefix (bin/ and share/) and in the build tree.
  const QFileInfo guide(QDir(program_folder), QStringLiteral(VYRO_GUIDE_FROM_PROGRAM));
  if (guide.isFile()) return QDir::cleanPath(guide.absoluteFilePath());
  return {};
}

}  // namespace tuner
