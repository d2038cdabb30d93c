#include "installer/distribution_folder.h"

#include <QDir>

#include "platform/ui/message_boxes.h"

namespace installer {

bool IsDistributionFolder(const QString& folder) {
  return QDir(folder).exists(QStringLiteral("firmware"));
}

std::optional<QString> ChooseDistributionFolder(const QString& current,
                                                const std::function<QString()>& choose,
                                                platform::ui::MessageBoxes& boxes) {
  if (IsDistributionFolder(current)) return current;
  for (;;) {
    const QString chosen = choose();
    if (chosen.isEmpty()) return std::nullopt;
    if (IsDistributionFolder(chosen)) return chosen;
    boxes.ShowMessage(
        QStringLiteral("В папке «%1» нет дистрибутива: в ней должна быть папка firmware.")
            .arg(QDir::toNativeSeparators(chosen)));
  }
}

}  // namespace installer
