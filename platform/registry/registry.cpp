#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "platform/error.h"
#include "platform/registry/hive.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_text.h"

namespace platform::registry {

namespace {

// What the file holds now; nullopt when there is no file or it may not be read.
std::optional<Hive> LoadHive(const QString& file) {
  const HiveBytes current = ReadHiveFile(file);
  if (current.status != HiveBytes::Status::kRead) return std::nullopt;
  return ParseHive(current.bytes, file);
}

[[noreturn]] void FailToSet(const QString& name) {
  throw Error(QStringLiteral("Failed to set data for '%1'").arg(name));
}

enum class Change { kMade, kNone, kRefused };

// Reads, changes and saves the hive under the writers' lock, so that a change made meanwhile by
// another process is kept. `change` gets the current hive (empty when there is no file yet) and
// says what it did. A hive that cannot be parsed throws and is left alone.
Change ChangeHive(const QString& file, const std::function<Change(Hive&, bool exists)>& change) {
  if (!CanWriteHive(file)) return Change::kRefused;
  const HiveLock lock(file);
  if (!lock.Locked() || !CanWriteHive(file)) return Change::kRefused;
  const HiveBytes current = ReadHiveFile(file);
  if (current.status == HiveBytes::Status::kDenied) return Change::kRefused;
  const bool exists = current.status == HiveBytes::Status::kRead;
  Hive hive = exists ? ParseHive(current.bytes, file) : Hive();
  const Change result = change(hive, exists);
  if (result == Change::kMade && !SaveAtomically(file, PrintHive(hive))) return Change::kRefused;
  return result;
}

QString PathText(const QStringList& parts) {
  return QLatin1Char('\\') + parts.join(QLatin1Char('\\'));
}

}  // namespace

QString HivePath() {
  const QString own = qEnvironmentVariable("VYRO_HKLM");
  if (!own.isEmpty()) return QFileInfo(own).absoluteFilePath();
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and to be ignored.
  if (config.isEmpty() || QDir::isRelativePath(config))
    config = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(config + QStringLiteral("/vyro/hklm.reg"));
}

Key::Key(QString hive, QString path, Access access)
    : hive_(std::move(hive)), path_(std::move(path)), access_(access) {}

std::optional<Key> Key::Open(const QString& path, Access access, bool create) {
  const QString file = HivePath();
  const QStringList parts = SplitKeyPath(path);
  const Key key(file, PathText(parts), access);
  const std::optional<Hive> hive = LoadHive(file);
  const bool exists = hive && KeyExists(*hive, parts);
  if (access == Access::kRead) return exists ? std::optional(key) : std::nullopt;
  if (exists) return CanWriteHive(file) ? std::optional(key) : std::nullopt;
  if (!create || !std::all_of(parts.begin(), parts.end(), IsStorableName)) return std::nullopt;
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) return std::nullopt;
  const Change made = ChangeHive(file, [&](Hive& current, bool file_exists) {
    if (file_exists && KeyExists(current, parts)) return Change::kNone;
    if (!parts.isEmpty()) EnsureKey(current, parts);
    return Change::kMade;
  });
  return made == Change::kRefused ? std::nullopt : std::optional(key);
}

bool Key::CreateWithStrings(const QString& path, const QList<std::pair<QString, QString>>& values) {
  const QString file = HivePath();
  const QStringList parts = SplitKeyPath(path);
  if (parts.isEmpty() || !std::all_of(parts.begin(), parts.end(), IsStorableName)) return false;
  for (const auto& value : values)
    if (!IsStorableName(value.first)) return false;
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
  const Change made = ChangeHive(file, [&](Hive& hive, bool) {
    if (KeyExists(hive, parts)) return Change::kRefused;
    HiveKey& key = EnsureKey(hive, parts);
    for (const auto& [name, text] : values) SetValue(key, MakeStringValue(name, text));
    return Change::kMade;
  });
  return made == Change::kMade;
}

std::optional<QString> Key::ReadString(const QString& name) const {
  const std::optional<Hive> hive = LoadHive(hive_);
  const HiveKey* key = hive ? FindKey(*hive, SplitKeyPath(path_)) : nullptr;
  const HiveValue* value = key ? FindValue(*key, name) : nullptr;
  if (!value) return std::nullopt;
  std::optional<QString> text = StringOf(*value);
  if (!text) throw Error(QStringLiteral("Invalid data type for '%1'").arg(name));
  return text;
}

void Key::WriteString(const QString& name, const QString& value) {
  if (access_ != Access::kFull || !IsStorableName(name)) FailToSet(name);
  const QStringList parts = SplitKeyPath(path_);
  const Change made = ChangeHive(hive_, [&](Hive& hive, bool) {
    if (!KeyExists(hive, parts)) return Change::kRefused;  // deleted since it was opened
    SetValue(EnsureKey(hive, parts), MakeStringValue(name, value));
    return Change::kMade;
  });
  if (made == Change::kRefused) FailToSet(name);
}

void Key::DeleteValue(const QString& name) {
  // A value that is not there needs no rewrite, nor a hive that can be written.
  if (!ValueNames().contains(name, Qt::CaseInsensitive)) return;
  if (access_ != Access::kFull) FailToSet(name);
  const QStringList parts = SplitKeyPath(path_);
  const Change made = ChangeHive(hive_, [&](Hive& hive, bool) {
    HiveKey* key = FindKey(hive, parts);
    return key && RemoveValue(*key, name) ? Change::kMade : Change::kNone;
  });
  if (made == Change::kRefused) FailToSet(name);
}

QStringList Key::ValueNames() const {
  const std::optional<Hive> hive = LoadHive(hive_);
  const HiveKey* key = hive ? FindKey(*hive, SplitKeyPath(path_)) : nullptr;
  QStringList names;
  if (key)
    for (const HiveValue& value : key->values) names.append(value.name);
  return names;
}

QStringList Key::SubKeyNames() const {
  const std::optional<Hive> hive = LoadHive(hive_);
  return hive ? registry::SubKeyNames(*hive, SplitKeyPath(path_)) : QStringList();
}

int Key::SubKeyCount() const { return int(SubKeyNames().size()); }

}  // namespace platform::registry
