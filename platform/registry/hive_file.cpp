#include "platform/registry/hive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/error.h"
#include "platform/posix/atomic_file.h"
#include "platform/posix/lock_holder.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/retry.h"

namespace platform::registry {

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A hive reached through a symbolic link is saved where the link points, so that the rename
// replaces the file rather than the link; the lock follows the same file.
QString Target(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty()) return target;
  }
  return info.absoluteFilePath();
}

[[noreturn]] void FailToRead(const QString& path, int error) {
  throw Error(CannotReadMessage(path, error));
}

// Writable, and not marked read-only by having no write permission bit at all.
bool MayWrite(const QString& path, bool folder) {
  const QByteArray native = Native(path);
  struct stat st {};
  if (::stat(native.constData(), &st) != 0) return false;
  if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 0222) == 0) return false;
  return ::access(native.constData(), folder ? W_OK | X_OK : W_OK) == 0;
}

}  // namespace

QString CannotReadMessage(const QString& path, int error) {
  const QString reason = error == posix::kNotRegularFile
                             ? QStringLiteral("not a regular file")
                             : QString::fromLocal8Bit(std::strerror(error));
  return QStringLiteral("Cannot read the registry file %1: %2").arg(path, reason);
}

HiveBytes ReadHiveFile(const QString& path) {
  posix::FileContent content = posix::ReadRegularFile(path);
  switch (content.error) {
    case 0:
      return {HiveBytes::Status::kRead, std::move(content.bytes)};
    case ENOENT:
    case ENOTDIR:
      return {HiveBytes::Status::kMissing, {}};
    case EACCES:
    case EPERM:
      return {HiveBytes::Status::kDenied, {}};
    case posix::kNotRegularFile:
      FailToRead(path, QFileInfo(path).isDir() ? EISDIR : content.error);
    default:
      FailToRead(path, content.error);
  }
}

bool CanWriteHive(const QString& path) {
  const QString target = Target(path);
  if (!MayWrite(QFileInfo(target).absolutePath(), true)) return false;
  struct stat st {};
  if (::lstat(Native(target).constData(), &st) != 0) return errno == ENOENT;
  return MayWrite(target, false);
}

HiveLock::HiveLock(const QString& hive_path, std::chrono::milliseconds wait) {
  const QString name = Target(hive_path) + QStringLiteral(".lock");
  posix::OpenedFile file = posix::OpenRegularFile(name, O_RDWR | O_CREAT, 0666);
  // flock needs no write access: a lock file that another user created will do read-only.
  if (file.error == EACCES || file.error == EPERM || file.error == EROFS)
    file = posix::OpenRegularFile(name, O_RDONLY);
  if (file.error != 0) return;
  // Asked again and again rather than waited for in flock(2), which no timer can end without a
  // signal handler of the whole process.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(2);
  for (;;) {
    if (posix::RetryOnEintr([&] { return ::flock(file.fd.Get(), LOCK_EX | LOCK_NB); }) == 0) {
      fd_ = std::move(file.fd);
      return;
    }
    if (errno != EWOULDBLOCK) return;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(100));
  }
  const std::optional<posix::LockHolder> holder = posix::HolderOf(name);
  const QString by = !holder ? QStringLiteral("другой программой")
                     : holder->name.isEmpty()
                         ? QStringLiteral("процессом %1").arg(holder->pid)
                         : QStringLiteral("процессом %1 (%2)").arg(holder->pid).arg(holder->name);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
  throw Error(QStringLiteral("Файл %1 заблокирован %2 дольше %3 с: реестр %4 не записан.")
                  .arg(name, by, QString::number(seconds), Target(hive_path)));
}

bool SaveAtomically(const QString& path, const QByteArray& content, const SaveFaults& faults) {
  const QString target = Target(path);
  posix::RemoveLeftovers(target);
  posix::FileReplacement replacement(target, {0644, true});
  const qint64 size = content.size();
  const qint64 allowed =
      faults.fail_after_bytes < 0 ? size : std::min(size, faults.fail_after_bytes);
  if (replacement.Write(content.constData(), std::size_t(allowed)) != 0 || allowed != size)
    return false;
  // A failure after the rename (the folder sync) leaves the new hive in place: that is a save.
  replacement.Commit(faults.before_rename);
  return replacement.Committed();
}

}  // namespace platform::registry
