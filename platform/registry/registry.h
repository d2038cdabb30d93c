// HKEY_LOCAL_MACHINE as a hive file: REGEDIT4 text in UTF-8 that a person can read and edit.
//
// The file is VYRO_HKLM, or $XDG_CONFIG_HOME/vyro/hklm.reg (default ~/.config/vyro/hklm.reg).
// Key and value names compare case-insensitively. Every call sees the file as it is now: a parse
// is reused only while the file has the same identity, size and times as when it was read. Every
// change is saved before the call returns (temporary file, fsync, rename, folder fsync), under an
// exclusive lock on a lock file beside the hive. A hive that cannot be parsed is never
// overwritten: every call on it throws platform::Error naming the file and the line. A change
// waits for another writer's lock up to five seconds (hive_file.h, kLockWait); a lock held longer
// makes every call that would change the hive throw platform::Error naming the lock file and,
// where it can be told, the process that holds it, and nothing is written.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace platform::registry {

struct Hive;

// The hive file in force.
QString HivePath();

// Starts reading and parsing the hive in force on a thread of its own where it is large (other
// programs and people may fill it), for a start that has other work to do before it asks the
// hive: the hive is then parsed beside that work. The first call that reads the hive waits for
// it; one that finds the file changed since reads it again.
void ReadHiveAhead();

enum class Access { kRead, kFull };

class Key {
 public:
  // Opens the key at `path` below HKEY_LOCAL_MACHINE ("\SOFTWARE\QELT"; leading backslash
  // optional). Returns nullopt when the key cannot be opened: missing (and not to be created),
  // or, for full access, a hive file or folder that cannot be written. With `create`, full access
  // creates the file, its folder and the key. Throws for a hive that cannot be parsed.
  static std::optional<Key> Open(const QString& path, Access access, bool create = false);

  // Creates the key at `path` with the string values `values` (name, text) in one save, so that
  // no other reader ever sees the key without them. False when the key exists already, a name
  // cannot be stored, or the hive cannot be written; nothing is changed then. Throws for a hive
  // that cannot be parsed.
  static bool CreateWithStrings(const QString& path,
                                const QList<std::pair<QString, QString>>& values);

  // The text of a string value (REG_SZ, or REG_EXPAND_SZ read as text); nullopt when missing.
  // Throws "Invalid data type for '%s'" for a value of another type.
  std::optional<QString> ReadString(const QString& name) const;
  // Writes a string value, replacing any earlier value of that name (whose spelling stays).
  // Throws "Failed to set data for '%s'" when the write is refused: a key opened read-only, a hive
  // that became read-only, a key deleted since it was opened, a failed save. The hive is then
  // unchanged.
  void WriteString(const QString& name, const QString& value);
  // Removes a value; a missing value is no error and leaves the file alone. A refused removal
  // throws "Failed to set data for '%s'", as a refused write does.
  void DeleteValue(const QString& name);

  // Names of the values of this key, in file order.
  QStringList ValueNames() const;
  QStringList SubKeyNames() const;
  int SubKeyCount() const;

  // The key's path as opened, normalised: one backslash before each component, "\SOFTWARE\QELT".
  QString Path() const { return path_; }

 private:
  Key(QString hive, QString path, Access access);
  QString hive_;
  QString path_;
  Access access_;
};

// Several changes made on one reading of the hive, for EditHive. Keys are named as for Key::Open.
class HiveEdit {
 public:
  // `new_file`: there is no hive file yet, so even an edit that adds nothing creates it.
  HiveEdit(Hive& hive, bool new_file) : hive_(hive), new_file_(new_file) {}

  bool KeyExists(const QString& key) const;
  QStringList SubKeyNames(const QString& key) const;
  // Names of the key's values in file order; empty for a missing key.
  QStringList ValueNames(const QString& key) const;
  // As Key::ReadString; nullopt for a missing key too.
  std::optional<QString> ReadString(const QString& key, const QString& name) const;

  // Creates the key, and the keys above it, when missing. Throws "Failed to set data for '<key>'"
  // for a key name that cannot be stored.
  void CreateKey(const QString& key);
  // Writes a string value, creating the key when missing. Throws "Failed to set data for
  // '<name>'" for a name that cannot be stored.
  void WriteString(const QString& key, const QString& name, const QString& value);
  // Removes a value; a missing value or key is no change.
  void DeleteValue(const QString& key, const QString& name);

  bool Changed() const { return changed_; }

 private:
  Hive& hive_;
  bool new_file_;
  bool changed_ = false;
};

enum class EditOutcome {
  kSaved,        // the changes are on disk
  kUnchanged,    // the edit changed nothing, and nothing was written
  kNotWritable,  // the hive, or its folder, may not be written or read: nothing changed
  kSaveFailed,   // the save failed (a full disk, say): the hive is as it was
};

// One step of a caller that changes several values, all or nothing: reads the hive under the
// writers' lock, lets `edit` change it (an empty hive when there is no file yet), and saves once
// when anything changed, so that no reader ever sees a part of the step. The hive's folder is
// created when missing. An exception from `edit` leaves the hive as it was and reaches the
// caller. Throws for a hive that cannot be parsed, which is never written.
EditOutcome EditHive(const std::function<void(HiveEdit&)>& edit);

// Whether a change to the hive in force could be saved: the hive, or the folder it is to be made
// in, may be written; where that folder does not exist yet, the nearest one above it that does.
// Reads nothing and makes nothing.
bool CanSaveHive();

// Why the hive in force cannot be used, naming the file: it is there but may not be read, or it
// cannot be parsed (and the line). nullopt when it can be read, and when there is no hive yet.
std::optional<QString> HiveProblem();

}  // namespace platform::registry
