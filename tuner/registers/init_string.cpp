#include "tuner/registers/init_string.h"

#include <optional>

#include "platform/error.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_boxes.h"
#include "tuner/core/settings_store.h"

namespace tuner {
namespace {

using platform::registry::Access;
using platform::registry::Key;

// The stored modem key path, or nullopt (with the user told) when it names no key below the
// root: the registry layer collapses empty components, so "" and "\" alike would open the root.
std::optional<QString> ChosenModemKey() {
  const QString path = ModemKeyPath();
  if (path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty()) {
    platform::ui::Boxes().ShowMessage(kNoModemChosenMessage);
    return std::nullopt;
  }
  return path;
}

}  // namespace

void ReadInitString(QLineEdit* init_string) {
  const auto path = ChosenModemKey();
  if (!path) return;
  QString text;
  if (const auto key = Key::Open(*path, Access::kFull, /*create=*/true))
    text = key->ReadString(kUserInitValue).value_or(QString());
  init_string->setText(text);
}

void WriteInitString(QLineEdit* init_string) {
  const auto path = ChosenModemKey();
  if (!path) return;
  auto key = Key::Open(*path, Access::kFull, /*create=*/true);
  if (!key)
    throw platform::Error(QStringLiteral("Failed to set data for '%1'").arg(kUserInitValue));
  key->WriteString(kUserInitValue, init_string->text());
}

void ClearInitString(QLineEdit* init_string) { init_string->clear(); }

void AppendToInitString(QLineEdit* init_string, const QString& fragment) {
  init_string->setText(init_string->text() + fragment);
}

}  // namespace tuner
