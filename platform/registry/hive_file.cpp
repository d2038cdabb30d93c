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

bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

void RemoveLeftovers(const QString& target) {
  const QFileInfo info(TemporaryFilePrefix(target));
  const QString prefix = info.fileName();
  const QDir folder = info.dir();
  const auto names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names)
    if (name.startsWith(prefix) && name.size() == prefix.size() + 6)
      ::unlink(Native(folder.filePath(name)).constData());
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new hive is in
// place by now either way, so a failure here is not reported.
void SyncFolder(const QString& folder) {
  const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

QString CannotReadMessage(const QString& path, int error) {
  return QStringLiteral("Cannot read the registry file %1: %2")
      .arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

HiveBytes ReadHiveFile(const QString& path) {
  const QByteArray native = Native(path);
  int fd;
  do {
    fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {HiveBytes::Status::kMissing, {}};
    if (errno == EACCES || errno == EPERM) return {HiveBytes::Status::kDenied, {}};
    FailToRead(path, errno);
  }
  HiveBytes result{HiveBytes::Status::kRead, {}};
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  char buffer[16384];
  while (error == 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0)
      result.bytes.append(buffer, n);
    else if (errno != EINTR)
      error = errno;
  }
  ::close(fd);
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
  fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // flock needs no write access: a lock file that another user created will do read-only.
  if (fd_ < 0) fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

HiveLock::~HiveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

QString TemporaryFilePrefix(const QString& path) { return path + QStringLiteral(".tmp-"); }

bool SaveAtomically(const QString& path, const QByteArray& content, const SaveFaults& faults) {
  const QString target = Target(path);
  RemoveLeftovers(target);
  QByteArray temp = Native(TemporaryFilePrefix(target) + QStringLiteral("XXXXXX"));
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;

  bool ok = true;
  struct stat old {};
  if (::stat(Native(target).constData(), &old) == 0) {
    ok = ::fchmod(fd, old.st_mode & 0777) == 0;
    // Only root can give the file back to its owner; others own what they replace anyway.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      }
    }
  } else {
    ok = ::fchmod(fd, 0644) == 0;
  }
  const qint64 size = content.size();
  const qint64 allowed =
      faults.fail_after_bytes < 0 ? size : std::min(size, faults.fail_after_bytes);
  ok = ok && WriteAll(fd, content.constData(), allowed) && allowed == size;
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && faults.before_rename) faults.before_rename(QFile::decodeName(temp));
  ok = ok && ::rename(temp.constData(), Native(target).constData()) == 0;
  if (!ok) {
    ::unlink(temp.constData());
    return false;
  }
  SyncFolder(QFileInfo(target).absolutePath());
  return true;
}

}  // namespace platform::registry
