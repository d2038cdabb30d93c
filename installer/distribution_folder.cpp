/*
 * Tests folders on disk and, when the current one is no distribution, alternates between the
 * user's choice and a refusal until a folder passes or the user gives up.
 */
#include "installer/distribution_folder.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ui/message_boxes.h"

namespace installer {

bool IsDistributionFolder(const QString& folder) {
  return QDir(folder).exists(QStringLiteral("firmware"));
}

std::optional<QString> WorkingFolder(const QString& folder) {
  const QFileInfo info(folder);
  // What changing into it needs: a folder the user may search.
  if (folder.isEmpty() || !info.isDir() ||
      ::access(QFile::encodeName(folder).constData(), X_OK) != 0)
    return std::nullopt;
  // Both checks above follow symbolic links, so a link `/tmp/d` to `/mnt/cd` passes and comes back
  // as `/mnt/cd`.
  return info.canonicalFilePath();
}

std::optional<QString> ChooseDistributionFolder(const QString& current,
                                                const std::function<QString()>& choose,
                                                platform::ui::MessageBoxes& boxes) {
  if (IsDistributionFolder(current)) return current;
  for (;;) {
    const QString chosen = choose();
    // QDir takes an empty path for the current directory, so giving up has to be caught before the
    // folder test.
    if (chosen.isEmpty()) return std::nullopt;
    if (IsDistributionFolder(chosen)) return chosen;
    boxes.ShowMessage(
        QStringLiteral("В папке «%1» нет дистрибутива: в ней должна быть папка firmware.")
            .arg(QDir::toNativeSeparators(chosen)));
  }
}

}  // namespace installer
