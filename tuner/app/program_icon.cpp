#include "tuner/app/program_icon.h"

#include <QDir>

namespace tuner {

QIcon ProgramIcon() {
  // Every size the desktop has, so that the tray and the title bar never scale a bitmap up.
  const QDir sizes(QStringLiteral(":/icons"));
  QIcon icon;
  for (const QString& name : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(name));
  return icon;
}

}  // namespace tuner
