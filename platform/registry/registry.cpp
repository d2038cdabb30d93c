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

QStringList ValueNamesIn(const Hive& hive, const QStringList& key_parts) {
  QStringList names;
  if (const HiveKey* key = FindKey(hive, key_parts))
    for (const HiveValue& value : key->values) names.append(value.name);
  return names;
}

std::optional<QString> StringIn(const Hive& hive, const QStringList& key_parts,
                                const QString& name) {
  const HiveKey* key = FindKey(hive, key_parts);
  const HiveValue* value = key ? FindValue(*key, name) : nullptr;
  if (!value) return std::nullopt;
  std::optional<QString> text = StringOf(*value);
  if (!text) throw Error(QStringLiteral("Invalid data type for '%1'").arg(name));
  return text;
}

[[noreturn]] void FailToSet(const QString& name) {
  throw Error(QStringLiteral("Failed to set data for '%1'").arg(name));
}

// The hive file's folder, made when missing, so that a first save can create the file.
bool MakeFolder(const QString& file) { return QDir().mkpath(QFileInfo(file).absolutePath()); }

EditOutcome EditFile(const QString& file, const std::function<void(HiveEdit&)>& edit) {
  if (!MakeFolder(file) || !CanWriteHive(file)) return EditOutcome::kNotWritable;
  const HiveLock lock(file);
  if (!lock.Locked() || !CanWriteHive(file)) return EditOutcome::kNotWritable;
  const HiveBytes current = ReadHiveFile(file);
  // Nothing is ever written over a hive that could not be read.
  if (current.status == HiveBytes::Status::kDenied) return EditOutcome::kNotWritable;
  Hive hive = current.status == HiveBytes::Status::kRead ? ParseHive(current.bytes, file) : Hive();
  HiveEdit changes(hive, current.status != HiveBytes::Status::kRead);
  edit(changes);
  if (!changes.Changed()) return EditOutcome::kUnchanged;
  return SaveAtomically(file, PrintHive(hive)) ? EditOutcome::kSaved : EditOutcome::kSaveFailed;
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
  const EditOutcome made = EditFile(file, [&](HiveEdit& edit) { edit.CreateKey(path); });
  return made == EditOutcome::kSaved || made == EditOutcome::kUnchanged ? std::optional(key)
                                                                        : std::nullopt;
}

bool Key::CreateWithStrings(const QString& path, const QList<std::pair<QString, QString>>& values) {
  const QStringList parts = SplitKeyPath(path);
  if (parts.isEmpty() || !std::all_of(parts.begin(), parts.end(), IsStorableName)) return false;
  for (const auto& value : values)
    if (!IsStorableName(value.first)) return false;
  bool existed = false;
  const EditOutcome made = EditHive([&](HiveEdit& edit) {
    existed = edit.KeyExists(path);
    if (existed) return;
    edit.CreateKey(path);
    for (const auto& [name, text] : values) edit.WriteString(path, name, text);
  });
  return made == EditOutcome::kSaved && !existed;
}

std::optional<QString> Key::ReadString(const QString& name) const {
  const std::optional<Hive> hive = LoadHive(hive_);
  return hive ? StringIn(*hive, SplitKeyPath(path_), name) : std::nullopt;
}

void Key::WriteString(const QString& name, const QString& value) {
  if (access_ != Access::kFull || !IsStorableName(name)) FailToSet(name);
  bool deleted = false;
  const EditOutcome made = EditFile(hive_, [&](HiveEdit& edit) {
    deleted = !edit.KeyExists(path_);  // since it was opened
    if (!deleted) edit.WriteString(path_, name, value);
  });
  if (deleted || made == EditOutcome::kNotWritable || made == EditOutcome::kSaveFailed)
    FailToSet(name);
}

void Key::DeleteValue(const QString& name) {
  // A value that is not there needs no rewrite, nor a hive that can be written.
  if (!ValueNames().contains(name, Qt::CaseInsensitive)) return;
  if (access_ != Access::kFull) FailToSet(name);
  const EditOutcome made = EditFile(hive_, [&](HiveEdit& edit) { edit.DeleteValue(path_, name); });
  if (made == EditOutcome::kNotWritable || made == EditOutcome::kSaveFailed) FailToSet(name);
}

QStringList Key::ValueNames() const {
  const std::optional<Hive> hive = LoadHive(hive_);
  return hive ? ValueNamesIn(*hive, SplitKeyPath(path_)) : QStringList();
}

QStringList Key::SubKeyNames() const {
  const std::optional<Hive> hive = LoadHive(hive_);
  return hive ? registry::SubKeyNames(*hive, SplitKeyPath(path_)) : QStringList();
}

int Key::SubKeyCount() const { return int(SubKeyNames().size()); }

bool HiveEdit::KeyExists(const QString& key) const {
  return registry::KeyExists(hive_, SplitKeyPath(key));
}

QStringList HiveEdit::SubKeyNames(const QString& key) const {
  return registry::SubKeyNames(hive_, SplitKeyPath(key));
}

QStringList HiveEdit::ValueNames(const QString& key) const {
  return ValueNamesIn(hive_, SplitKeyPath(key));
}

std::optional<QString> HiveEdit::ReadString(const QString& key, const QString& name) const {
  return StringIn(hive_, SplitKeyPath(key), name);
}

void HiveEdit::CreateKey(const QString& key) {
  const QStringList parts = SplitKeyPath(key);
  if (!std::all_of(parts.begin(), parts.end(), IsStorableName)) FailToSet(key);
  // A key that exists only as the path to one below it gets no header of its own. Even the root
  // needs a file to be opened for writing.
  if (new_file_) changed_ = true;
  if (registry::KeyExists(hive_, parts)) return;
  EnsureKey(hive_, parts);
  changed_ = true;
}

void HiveEdit::WriteString(const QString& key, const QString& name, const QString& value) {
  if (!IsStorableName(name)) FailToSet(name);
  const QStringList parts = SplitKeyPath(key);
  if (!std::all_of(parts.begin(), parts.end(), IsStorableName)) FailToSet(name);
  HiveKey& target = EnsureKey(hive_, parts);
  SetValue(target, MakeStringValue(name, value));
  changed_ = true;
}

void HiveEdit::DeleteValue(const QString& key, const QString& name) {
  HiveKey* found = FindKey(hive_, SplitKeyPath(key));
  if (found && RemoveValue(*found, name)) changed_ = true;
}

EditOutcome EditHive(const std::function<void(HiveEdit&)>& edit) {
  return EditFile(HivePath(), edit);
}

}  // namespace platform::registry
