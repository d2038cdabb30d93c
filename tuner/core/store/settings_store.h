// The tuner's settings store: the string values of one key under HKEY_LOCAL_MACHINE, the tuner's
// only persistent state. Every call opens the key itself and sees the hive as it is now, so what
// one operation writes is what the next one reads.
#pragma once

#include <QLatin1String>
#include <QString>
#include <functional>
#include <optional>

#include "platform/registry/registry.h"

namespace tuner {

inline constexpr QLatin1String kStoreKeyPath("\\SOFTWARE\\QELT");

// Value names.
inline constexpr QLatin1String kPath("path");        // the chosen modem's instance key
inline constexpr QLatin1String kPort("port");        // COM port number, "0" for none
inline constexpr QLatin1String kKlas("klas");        // series chosen by the user, "0" for none
inline constexpr QLatin1String kModem("modem");      // series found by identification
inline constexpr QLatin1String kVersion("version");  // firmware code found by identification

// The value's text; empty when the store or the value is missing or may not be read. Throws
// "Invalid data type for '<name>'" for a value that is not a string, and for a hive that cannot
// be parsed.
QString ReadSetting(const QString& name);

// Writes the value, creating the store when missing. When the store cannot be opened for
// writing (no rights), nothing is written and nothing is said: the caller goes on with the values
// as they were. Throws "Failed to set data for '<name>'" when the open store refuses the write.
void WriteSetting(const QString& name, const QString& value);

// Removes the value; a missing value, or a store that cannot be opened for writing, is no error.
void DeleteSetting(const QString& name);

// The stored modem instance key path, unchanged.
QString ModemKeyPath();

// Why the store cannot be used at all, for the one box at start: the hive is there but may not be
// read, or cannot be parsed. nullopt when it can be read or does not exist yet.
std::optional<QString> StoreProblem();

// The writes and deletions of one step, on the store as it is when the step runs.
class StoreEdit {
 public:
  explicit StoreEdit(platform::registry::HiveEdit& hive) : hive_(hive) {}
  QString Read(const QString& name) const;
  void Write(const QString& name, const QString& value);
  void Delete(const QString& name);
  // The first value the step wrote or deleted: the one a failed save names.
  const QString& FirstTouched() const { return first_touched_; }

 private:
  void Touch(const QString& name);
  platform::registry::HiveEdit& hive_;
  QString first_touched_;
};

// Makes the step `edit` in one save, so that it lands whole or not at all, creating the store
// when missing. False when the store cannot be opened for writing: nothing is changed and nothing
// said, and the caller goes on with the values as they were. Throws "Failed to set data for
// '<name>'" (the first value the step touched) when the save fails, and what `edit` throws.
bool EditStore(const std::function<void(StoreEdit&)>& edit);

}  // namespace tuner
