#include "tuner/core/settings_store.h"

namespace tuner {

using platform::registry::Access;
using platform::registry::Key;

QString ReadSetting(const QString& name) {
  const std::optional<Key> store = Key::Open(kStoreKeyPath, Access::kRead);
  return store ? store->ReadString(name).value_or(QString()) : QString();
}

void WriteSetting(const QString& name, const QString& value) {
  if (std::optional<Key> store = OpenStoreForWriting()) store->WriteString(name, value);
}

void DeleteSetting(const QString& name) {
  if (std::optional<Key> store = Key::Open(kStoreKeyPath, Access::kFull)) store->DeleteValue(name);
}

QString ModemKeyPath() { return ReadSetting(kPath); }

std::optional<Key> OpenStoreForWriting() {
  return Key::Open(kStoreKeyPath, Access::kFull, /*create=*/true);
}

}  // namespace tuner
