#include "platform/registry/registry.h"

#include <sys/stat.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/error.h"
#include "platform/registry/hive.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_text.h"

namespace platform::registry {

namespace {

// What tells one state of the file from another: its identity (a save renames a new file over
// it) and its size and times (an edit in place changes them).
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

// The coarsest tick of a file system's times, in seconds.
constexpr time_t kTimeTick = 2;

std::optional<FileStamp> StampOf(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The last parse of the hive, reused while the file is as it was: a start asks the hive some
// forty questions, and a parse per question made the start slow. Shared by the threads of the
// modem search, so guarded.
class ParseCache {
 public:
  std::shared_ptr<const Hive> Find(const QString& file, const FileStamp& stamp) {
    const std::lock_guard lock(mutex_);
    return file == file_ && stamp == stamp_ ? hive_ : nullptr;
  }
  void Keep(const QString& file, const FileStamp& stamp, std::shared_ptr<const Hive> hive) {
    const std::lock_guard lock(mutex_);
    file_ = file;
    stamp_ = stamp;
    hive_ = std::move(hive);
  }

 private:
  std::mutex mutex_;
  QString file_;
  FileStamp stamp_;
  std::shared_ptr<const Hive> hive_;
};

ParseCache& Cache() {
  static ParseCache cache;
  return cache;
}

struct LoadedHive {
  HiveBytes::Status status = HiveBytes::Status::kMissing;
  std::shared_ptr<const Hive> hive;  // kRead only
};

// What the file holds now. Throws for a hive that cannot be parsed.
LoadedHive LoadNow(const QString& file) {
  const std::optional<FileStamp> before = StampOf(file);
  if (before)
    if (auto cached = Cache().Find(file, *before)) return {HiveBytes::Status::kRead, cached};
  timespec read_at{};
  ::clock_gettime(CLOCK_REALTIME, &read_at);
  const HiveBytes current = ReadHiveFile(file);
  if (current.status != HiveBytes::Status::kRead) return {current.status, nullptr};
  auto hive = std::make_shared<const Hive>(ParseHive(current.bytes, file));
  // Kept only when the file did not change while it was read, and when a change made after the
  // read cannot carry the same times: file systems keep times in ticks (up to two seconds), so a
  // file changed within that of the read may change again unseen.
  if (before && StampOf(file) == before && before->modified.tv_sec + kTimeTick < read_at.tv_sec)
    Cache().Keep(file, *before, hive);
  return {HiveBytes::Status::kRead, hive};
}

// The read started by ReadHiveAhead: joined by the first reader, or at exit.
class ReadAhead {
 public:
  ~ReadAhead() { Finish(); }
  void Start(const QString& file) {
    const std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    thread_ = std::thread([file] {
      // A hive that cannot be read or parsed is found again by the reader that needs it, which
      // reports it; here it only goes unkept.
      try {
        LoadNow(file);
      } catch (...) {
      }
    });
  }
  void Finish() {
    const std::lock_guard lock(mutex_);
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::thread thread_;
};

ReadAhead& PendingRead() {
  static ReadAhead read;
  return read;
}

LoadedHive Load(const QString& file) {
  PendingRead().Finish();
  return LoadNow(file);
}

// The parsed hive; nullptr when there is no file or it may not be read.
std::shared_ptr<const Hive> LoadHive(const QString& file) { return Load(file).hive; }

QStringList ValueNamesIn(const Hive& hive, const QStringList& key_parts) {
  QStringList names;
  if (const HiveKey* key = hive.keys.Find(key_parts))
    for (const HiveValue& value : key->values()) names.append(value.name);
  return names;
}

std::optional<QString> StringIn(const Hive& hive, const QStringList& key_parts,
                                const QString& name) {
  const HiveKey* key = hive.keys.Find(key_parts);
  const HiveValue* value = key ? key->values().Find(name) : nullptr;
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

void ReadHiveAhead() {
  // A hive of a few keys is parsed in less time than a thread takes to start.
  constexpr off_t kWorthAThread = 64 * 1024;
  const QString file = HivePath();
  const std::optional<FileStamp> stamp = StampOf(file);
  if (stamp && stamp->size >= kWorthAThread) PendingRead().Start(file);
}

Key::Key(QString hive, QString path, Access access)
    : hive_(std::move(hive)), path_(std::move(path)), access_(access) {}

std::optional<Key> Key::Open(const QString& path, Access access, bool create) {
  const QString file = HivePath();
  const QStringList parts = SplitKeyPath(path);
  const Key key(file, PathText(parts), access);
  const std::shared_ptr<const Hive> hive = LoadHive(file);
  const bool exists = hive && hive->keys.Exists(parts);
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
  const std::shared_ptr<const Hive> hive = LoadHive(hive_);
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
  const std::shared_ptr<const Hive> hive = LoadHive(hive_);
  return hive ? ValueNamesIn(*hive, SplitKeyPath(path_)) : QStringList();
}

QStringList Key::SubKeyNames() const {
  const std::shared_ptr<const Hive> hive = LoadHive(hive_);
  return hive ? hive->keys.SubKeyNames(SplitKeyPath(path_)) : QStringList();
}

int Key::SubKeyCount() const { return int(SubKeyNames().size()); }

bool HiveEdit::KeyExists(const QString& key) const { return hive_.keys.Exists(SplitKeyPath(key)); }

QStringList HiveEdit::SubKeyNames(const QString& key) const {
  return hive_.keys.SubKeyNames(SplitKeyPath(key));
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
  if (hive_.keys.Exists(parts)) return;
  hive_.keys.Ensure(parts);
  changed_ = true;
}

void HiveEdit::WriteString(const QString& key, const QString& name, const QString& value) {
  if (!IsStorableName(name)) FailToSet(name);
  const QStringList parts = SplitKeyPath(key);
  if (!std::all_of(parts.begin(), parts.end(), IsStorableName)) FailToSet(name);
  hive_.keys.Ensure(parts).values().Set(MakeStringValue(name, value));
  changed_ = true;
}

void HiveEdit::DeleteValue(const QString& key, const QString& name) {
  HiveKey* found = hive_.keys.Find(SplitKeyPath(key));
  if (found && found->values().Remove(name)) changed_ = true;
}

EditOutcome EditHive(const std::function<void(HiveEdit&)>& edit) {
  return EditFile(HivePath(), edit);
}

bool CanSaveHive() {
  const QString file = HivePath();
  // A save makes the folders that are missing: the first of them must be possible.
  QString missing = file;
  QString folder = QFileInfo(file).absolutePath();
  while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).absolutePath()) {
    missing = folder;
    folder = QFileInfo(folder).absolutePath();
  }
  return CanWriteHive(missing);
}

std::optional<QString> HiveProblem() {
  const QString file = HivePath();
  try {
    if (Load(file).status == HiveBytes::Status::kDenied) return CannotReadMessage(file, EACCES);
  } catch (const Error& error) {
    return error.Message();
  }
  return std::nullopt;
}

}  // namespace platform::registry
