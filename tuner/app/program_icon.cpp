#include "tuner/app/program_icon.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <limits>

#include "platform/ui/png_icon.h"

namespace tuner {
namespace {

constexpr int kLargestWindowIcon = 48;

// The icon of the resources' sizes up to `largest` pixels, so that no size is scaled up.
QIcon IconUpTo(int largest) {
  static const QRegularExpression size_in_name(QStringLiteral("-(\\d+)\\.png$"));
  const QDir sizes(QStringLiteral(":/icons"));
  QMap<int, QString> files;
  for (const QString& name : sizes.entryList(QDir::Files))
    if (const QRegularExpressionMatch match = size_in_name.match(name); match.hasMatch())
      if (const int size = match.captured(1).toInt(); size <= largest)
        files.insert(size, sizes.filePath(name));
  return platform::ui::PngIcon(std::move(files));
}

}  // namespace

QIcon ProgramIcon() { return IconUpTo(std::numeric_limits<int>::max()); }

QIcon WindowIcon() { return IconUpTo(kLargestWindowIcon); }

}  // namespace tuner
