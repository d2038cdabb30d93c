/*
 * Reads settings through a key opened for each call and makes writes as steps in one hive edit.
 * EditStore wraps the hive in a StoreEdit, runs the caller's step on it and turns the outcome into
 * a result or an exception; WriteSetting is a step with one write.
 */
#include "tuner/core/store/settings_store.h"

#include "platform/error.h"

namespace tuner {

using platform::registry::Access;
using platform::registry::Key;

QString ReadSetting(const QString& name) {
  const std::optional<Key> store = Key::Open(kStoreKeyPath, Access::kRead);
  return store ? store->ReadString(name).value_or(QString()) : QString();
}

void WriteSetting(const QString& name, const QString& value) {
  // The returned false is dropped on purpose: a store that is not writable leaves the old value
  // without an error.
  EditStore([&](StoreEdit& store) { store.Write(name, value); });
}

void DeleteSetting(const QString& name) {
  // Does not go through EditStore, which would create a missing key just to delete from it.
  if (std::optional<Key> store = Key::Open(kStoreKeyPath, Access::kFull)) store->DeleteValue(name);
}

QString ModemKeyPath() { return ReadSetting(kPath); }

std::optional<QString> StoreProblem() {
  const std::optional<QString> problem = platform::registry::HiveProblem();
  if (!problem) return std::nullopt;
  return *problem + QStringLiteral(
                        "\n\nНастройки не прочитаны, и программа не изменит этот файл. Исправьте "
                        "или удалите его и запустите программу снова.");
}

QString StoreEdit::Read(const QString& name) const {
  return hive_.ReadString(kStoreKeyPath, name).value_or(QString());
}

void StoreEdit::Write(const QString& name, const QString& value) {
  Touch(name);
  hive_.WriteString(kStoreKeyPath, name, value);
}

void StoreEdit::Delete(const QString& name) {
  Touch(name);
  hive_.DeleteValue(kStoreKeyPath, name);
}

void StoreEdit::Touch(const QString& name) {
  // Later names do not replace the first: writing "path" and then deleting "modem" leaves "path"
  // for the error message.
  if (first_touched_.isEmpty()) first_touched_ = name;
}

bool EditStore(const std::function<void(StoreEdit&)>& edit) {
  using platform::registry::EditOutcome;
  QString first_touched;
  const EditOutcome outcome = platform::registry::EditHive([&](platform::registry::HiveEdit& hive) {
    StoreEdit store(hive);
    hive.CreateKey(kStoreKeyPath);
    edit(store);
    // Copied out because the StoreEdit ends with this lambda, while the outcome of the save is
    // known after it. For the same reason `edit` must not keep a reference to the store it is
    // given.
    first_touched = store.FirstTouched();
  });
  if (outcome == EditOutcome::kSaveFailed)
    throw platform::Error(QStringLiteral("Failed to set data for '%1'").arg(first_touched));
  return outcome != EditOutcome::kNotWritable;
}

}  // namespace tuner
