/*
 * Reads and changes the tuner's stored settings in the registry. Single values go through a key
 * opened for that one call, while SaveChoice makes its changes together in one hive edit. A store
 * that cannot be opened is passed over in silence by the single-value functions; a failed save in
 * SaveChoice throws.
 */
#include "tuner/core/settings_store.h"

#include "platform/error.h"

namespace tuner {

using platform::registry::Access;
using platform::registry::EditOutcome;
using platform::registry::HiveEdit;
using platform::registry::Key;

QString ReadSetting(const QString& name) {
  const std::optional<Key> store = Key::Open(kStoreKeyPath, Access::kRead);
  return store ? store->ReadString(name).value_or(QString()) : QString();
}

void WriteSetting(const QString& name, const QString& value) {
  if (std::optional<Key> store = OpenStoreForWriting()) store->WriteString(name, value);
}

void DeleteSetting(const QString& name) {
  // Opened without the create flag, so deleting from a missing store does not create it.
  if (std::optional<Key> store = Key::Open(kStoreKeyPath, Access::kFull)) store->DeleteValue(name);
}

QString ModemKeyPath() { return ReadSetting(kPath); }

void SaveChoice(const QString& path, const QString& port, const QString& klas) {
  const EditOutcome outcome = platform::registry::EditHive([&](HiveEdit& store) {
    store.WriteString(kStoreKeyPath, kPath, path);
    store.WriteString(kStoreKeyPath, kPort, port);
    store.WriteString(kStoreKeyPath, kKlas, klas);
    // The series and firmware code found by identification are dropped in the same edit, so that
    // they do not outlive the choice they were found for.
    store.DeleteValue(kStoreKeyPath, kModem);
    store.DeleteValue(kStoreKeyPath, kVersion);
  });
  if (outcome == EditOutcome::kSaveFailed)
    throw platform::Error(QStringLiteral("Failed to set data for '%1'").arg(kPath));
}

std::optional<QString> StoreProblem() {
  const std::optional<QString> problem = platform::registry::HiveProblem();
  if (!problem) return std::nullopt;
  return *problem + QStringLiteral(
                        "\n\nНастройки не прочитаны, и программа не изменит этот файл. Исправьте "
                        "или удалите его и запустите программу снова.");
}

// Creates the key when missing; the result is empty when it cannot be opened, and callers must
// test it.
std::optional<Key> OpenStoreForWriting() {
  return Key::Open(kStoreKeyPath, Access::kFull, /*create=*/true);
}

}  // namespace tuner
