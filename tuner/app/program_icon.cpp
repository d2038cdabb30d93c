#include "tuner/app/program_icon.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include "platform/ui/png_icon.h"

namespace tuner {

QIcon ProgramIcon() {
  // Every size the desktop has, so that the tray and the title bar never scale a bitmap up.
  static const QRegularExpression size_in_name(QStringLiteral("-(\\d+)\\.png$"));
  const QDir sizes(QStringLiteral(":/icons"));
  QMap<int, QString> files;
  for (const QString& name : sizes.entryList(QDir::Files))
    if (const QRegularExpressionMatch match = size_in_name.match(name); match.hasMatch())
      files.insert(match.captured(1).toInt(), sizes.filePath(name));
  return platform::ui::PngIcon(std::move(files));
}

}  // namespace tuner
