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

#include "platform/error.h"
#include "platform/posix/atomic_file.h"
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
  return QStringLiteral("Cannot read the registry file %1: %2")
      .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

HiveBytes ReadHiveFile(const QString& path) {
  const QByteArray native = Native(path);
  const posix::Descriptor fd(posix::RetryOnEintr(
      [&] { return ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
  if (!fd.IsOpen()) {
    if (errno == ENOENT || errno == ENOTDIR) return {HiveBytes::Status::kMissing, {}};
    if (errno == EACCES || errno == EPERM) return {HiveBytes::Status::kDenied, {}};
    FailToRead(path, errno);
  }
  HiveBytes result{HiveBytes::Status::kRead, {}};
  struct stat st {};
  int error = 0;
  if (::fstat(fd.Get(), &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  char buffer[16384];
  while (error == 0) {
    const ssize_t n = posix::RetryOnEintr([&] { return ::read(fd.Get(), buffer, sizeof buffer); });
    if (n == 0) break;
    if (n > 0)
      result.bytes.append(buffer, n);
    else
      error = errno;
  }
  if (error != 0) FailToRead(path, error);
  return result;
}

bool CanWriteHive(const QString& path) {
  const QString target = Target(path);
  if (!MayWrite(QFileInfo(target).absolutePath(), true)) return false;
  struct stat st {};
  if (::lstat(Native(target).constData(), &st) != 0) return errno == ENOENT;
  return MayWrite(target, false);
}

HiveLock::HiveLock(const QString& hive_path) {
  const QByteArray name = Native(Target(hive_path) + QStringLiteral(".lock"));
  fd_.Reset(posix::RetryOnEintr(
      [&] { return ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); }));
  // flock needs no write access: a lock file that another user created will do read-only.
  if (!fd_.IsOpen())
    fd_.Reset(posix::RetryOnEintr([&] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC); }));
  if (fd_.IsOpen() && posix::RetryOnEintr([&] { return ::flock(fd_.Get(), LOCK_EX); }) != 0)
    fd_.Reset();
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
