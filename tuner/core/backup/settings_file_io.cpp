#include "tuner/core/backup/settings_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/posix/atomic_file.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/retry.h"

namespace tuner {
namespace {

using platform::Error;

constexpr mode_t kFileMode = 0600;

// What the system says about a file, in the user's words.
QString ErrorWords(int error) {
  switch (error) {
    case ENOENT:
      return QStringLiteral("такого файла или папки нет");
    case EACCES:
    case EPERM:
      return QStringLiteral("нет прав");
    case EROFS:
      return QStringLiteral("файловая система только для чтения");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("на диске нет места");
    case ENOTDIR:
      return QStringLiteral("часть пути — не папка");
    case EISDIR:
      return QStringLiteral("это папка");
    case ELOOP:
      return QStringLiteral("слишком много символических ссылок");
    case ENAMETOOLONG:
      return QStringLiteral("слишком длинное имя");
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

// What a name leads to that is no regular file; empty for a regular file, a link or nothing.
QString KindWords(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return QStringLiteral("это папка");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("это канал (FIFO)");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("это устройство");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("это сокет");
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
  return QStringLiteral("это не обычный файл");
}

// Why ReadRegularFile refused `path`.
QString ReadFailure(const QString& path, int error) {
  if (error != platform::posix::kNotRegularFile) return ErrorWords(error);
  struct stat st {};
  const QString kind =
      ::stat(QFile::encodeName(path).constData(), &st) == 0 ? KindWords(st) : QString();
  return kind.isEmpty() ? QStringLiteral("это не обычный файл") : kind;
}

// The folder of `path` as written: "." for a bare name.
QString FolderOf(const QString& path) {
  const QString folder = QFileInfo(path).path();
  return folder.isEmpty() ? QStringLiteral(".") : folder;
}

// Keeps the saves of settings files into one folder apart, so that a save may remove what a
// killed save left there without touching a save under way. Held for the few milliseconds a file
// takes to write, never across the modem dialogue. A folder that cannot be locked (a file system
// without flock) still takes the file; only its leftovers stay.
class FolderLock {
 public:
  explicit FolderLock(const QString& folder)
      : fd_(platform::posix::RetryOnEintr([&] {
          return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        })) {
    held_ = fd_.IsOpen() &&
            platform::posix::RetryOnEintr([&] { return ::flock(fd_.Get(), LOCK_EX); }) == 0;
  }
  bool Held() const { return held_; }

 private:
  platform::posix::Descriptor fd_;
  bool held_ = false;
};

// The settings file that is at `path` (a regular file): nullopt when it is empty, there being
// nothing in it to keep. Throws when it cannot be read or is something else than a settings file:
// that is the user's, and a backup never replaces it.
std::optional<SettingsFile> ExistingFile(const QString& path) {
  const platform::posix::FileContent content =
      platform::posix::ReadRegularFile(path, kMaxSettingsFileSize);
  if (content.error == platform::posix::kFileTooLarge)
    throw Error(QStringLiteral("%1: там уже есть файл больше %2 КиБ, это не файл настроек: он не "
                               "заменяется")
                    .arg(path)
                    .arg(kMaxSettingsFileSize / 1024));
  if (content.error != 0)
    throw Error(QStringLiteral("%1: там уже есть файл, и он не читается — %2: он не заменяется")
                    .arg(path, ReadFailure(path, content.error)));
  if (content.bytes.isEmpty()) return std::nullopt;
  try {
    return ParseSettingsFile(content.bytes);
  } catch (const SettingsFileError& error) {
    throw Error(QStringLiteral("%1: там уже есть файл, и это не файл настроек (%2): он не "
                               "заменяется")
                    .arg(path, error.Message()));
  }
}

// The settings file at `path` when there is one: a link there is replaced, not looked into.
std::optional<SettingsFile> FileInPlace(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return ExistingFile(path);
}

bool SavedAnyGroup(const SettingsFile& file) {
  for (const SettingsFileGroup& group : file.groups)
    if (!group.lines.isEmpty()) return true;
  return false;
}

// What `old` holds that `saved` does not: captions of groups, and the init string.
QStringList Missing(const SettingsFile& old, const SettingsFile& saved) {
  QStringList missing;
  for (const SettingsFileGroup& group : old.groups)
    if (!group.lines.isEmpty() && saved.LinesOf(group.group).isEmpty())
      missing << GroupCaption(group.group);
  if (old.init_string && !saved.init_string) missing << QStringLiteral("строка инициализации");
  return missing;
}

}  // namespace

QByteArray ReadSettingsFileBytes(const QString& path) {
  platform::posix::FileContent content =
      platform::posix::ReadRegularFile(path, kMaxSettingsFileSize);
  if (content.error == platform::posix::kFileTooLarge) throw SettingsFileTooLarge();
  if (content.error != 0)
    throw Error(QStringLiteral("Файл настроек %1 не читается: %2")
                    .arg(path, ReadFailure(path, content.error)));
  return std::move(content.bytes);
}

void CheckBackupTarget(const QString& path) {
  if (path.isEmpty()) throw Error(QStringLiteral("Не задано имя файла настроек"));
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
    if (const QString kind = KindWords(st); !kind.isEmpty())
      throw Error(QStringLiteral("%1: здесь не может быть файла настроек — %2").arg(path, kind));
    if (S_ISREG(st.st_mode)) ExistingFile(path);
  } else if (errno != ENOENT) {
    throw Error(QStringLiteral("%1: %2").arg(path, ErrorWords(errno)));
  }
  const QString folder = FolderOf(path);
  const QFileInfo folder_info(folder);
  if (!folder_info.exists()) throw Error(QStringLiteral("%1: нет папки %2").arg(path, folder));
  if (!folder_info.isDir()) throw Error(QStringLiteral("%1: %2 — не папка").arg(path, folder));
  // Exactly as the save will do it: a new file made beside the name, and removed again.
  FolderLock lock(folder);
  const platform::posix::FileReplacement probe(path, {.mode = kFileMode});
  if (probe.Error() != 0)
    throw Error(QStringLiteral("%1: файл не записать в папку %2 — %3")
                    .arg(path, folder, ErrorWords(probe.Error())));
}

BackupWrite WriteBackup(const QString& path, const SettingsFile& file) {
  if (!SavedAnyGroup(file)) return {BackupWrite::Outcome::kNoneSaved, {}};
  FolderLock lock(FolderOf(path));
  if (lock.Held()) platform::posix::RemoveLeftovers(path);
  // Looked at again now: the file may have changed while the modem was asked.
  if (const std::optional<SettingsFile> old = FileInPlace(path)) {
    const QStringList missing = Missing(*old, file);
    if (!missing.isEmpty()) return {BackupWrite::Outcome::kKept, missing};
  }
  if (const int error =
          platform::posix::ReplaceFile(path, SettingsFileText(file), {.mode = kFileMode});
      error != 0)
    throw Error(QStringLiteral("Файл настроек %1 не записан: %2").arg(path, ErrorWords(error)));
  return {BackupWrite::Outcome::kWritten, {}};
}

QString BackupWriteText(const QString& path, const BackupWrite& write) {
  switch (write.outcome) {
    case BackupWrite::Outcome::kWritten:
      return QStringLiteral("Настройки сохранены в файл %1").arg(path);
    case BackupWrite::Outcome::kKept:
      return QStringLiteral(
                 "Файл %1 не заменён: в нём есть то, что сейчас не сохранено (%2). "
                 "Он остался как был.")
          .arg(path, write.missing.join(QStringLiteral(", ")));
    case BackupWrite::Outcome::kNoneSaved:
      return QStringLiteral("Файл настроек не записан: не сохранено ни одной группы");
  }
  return {};
}

}  // namespace tuner
