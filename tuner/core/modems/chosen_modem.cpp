/*
 * Finds the chosen modem's instance key through the stored path and reads or writes its strings
 * there. ChosenModemModel and ReadUserInit open the key for reading only, while LoadUserInit and
 * StoreUserInit open it with full access and ask for it to be created when missing.
 */
#include "tuner/core/modems/chosen_modem.h"

#include "platform/error.h"
#include "platform/registry/registry.h"
#include "tuner/core/modems/modem_class.h"
#include "tuner/core/store/settings_store.h"

namespace tuner {

using platform::registry::Access;
using platform::registry::Key;

std::optional<QString> ChosenModemKeyPath() {
  const QString path = ModemKeyPath();
  // Both "" and "\" split into no components; a path with at least one is returned unchanged.
  if (path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty()) return std::nullopt;
  return path;
}

QString ChosenModemModel() {
  const std::optional<QString> path = ChosenModemKeyPath();
  if (!path) return {};
  try {
    const auto key = Key::Open(*path, Access::kRead);
    return key ? key->ReadString(QStringLiteral("Model")).value_or(QString()) : QString();
  } catch (const platform::Error&) {
    return {};  // hand-edited to another type: it goes unnamed
  }
}

QString LoadUserInit(const QString& key_path) {
  if (const auto key = Key::Open(key_path, Access::kFull, /*create=*/true))
    return key->ReadString(kUserInitValue).value_or(QString());
  return {};
}

std::optional<QString> ReadUserInit(const QString& key_path) {
  const auto key = Key::Open(key_path, Access::kRead);
  if (!key) return std::nullopt;
  return key->ReadString(kUserInitValue).value_or(QString());
}

void StoreUserInit(const QString& key_path, const QString& text) {
  auto key = Key::Open(key_path, Access::kFull, /*create=*/true);
  // LoadUserInit passes over a key that will not open, but here the text would be lost unnoticed,
  // so it throws.
  if (!key)
    throw platform::Error(QStringLiteral("Failed to set data for '%1'").arg(kUserInitValue));
  key->WriteString(kUserInitValue, text);
}

}  // namespace tuner
