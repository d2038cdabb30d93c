#include "platform/posix/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "platform/posix/retry.h"

namespace platform::posix {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The folder of `target` as written: "." for a bare name, "/" for a file at the root.
QString FolderOf(const QString& target) {
  const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QStringLiteral(".") : target.left(std::max<qsizetype>(slash, 1));
}

QString NewFilePrefix(const QString& target) {
  const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
  return target.left(slash + 1) + QLatin1Char('.') + target.mid(slash + 1) +
         QStringLiteral(".new-");
}

// Fails as opening the target for writing would (a read-only or immutable file, a folder),
// without truncating or writing anything. A missing target or a symbolic link, which the rename
// replaces, has nothing to check. A device or a pipe is never replaced by a file.
int CheckReplaceable(const QByteArray& target) {
  struct stat st {};
  if (::lstat(target.constData(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  Descriptor probe(RetryOnEintr(
      [&] { return ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
  return probe.IsOpen() ? probe.Close() : errno;
}

// Gives the new file the mode (and, where permitted, the owner) of the file it replaces.
int KeepModeOf(const QByteArray& target, int fd) {
  struct stat old {};
  if (::stat(target.constData(), &old) != 0) return 0;  // nothing to keep
  if (::fchmod(fd, old.st_mode & 07777) != 0) return errno;
  // Only root can give the file back to its owner; others own what they replace anyway.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    }
  }
  return 0;
}

}  // namespace

FileReplacement::FileReplacement(const QString& target, const ReplaceOptions& options)
    : target_(Native(target)), folder_(Native(FolderOf(target))), options_(options) {
  error_ = CheckReplaceable(target_);
  const QString prefix = NewFilePrefix(target);
  // Created exclusively, so that no file of anyone else's is ever reused.
  for (int attempt = 0; error_ == 0 && !fd_.IsOpen(); ++attempt) {
    if (attempt == 100) {
      error_ = EEXIST;
      break;
    }
    const QByteArray name =
        Native(prefix + QString::number(QRandomGenerator::global()->generate(), 16));
    fd_.Reset(RetryOnEintr([&] {
      return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    options_.mode);
    }));
    if (fd_.IsOpen())
      temp_ = name;
    else if (errno != EEXIST)
      error_ = errno;
  }
  if (error_ == 0 && options_.keep_mode) error_ = KeepModeOf(target_, fd_.Get());
}

FileReplacement::~FileReplacement() {
  if (!committed_ && !temp_.isEmpty()) ::unlink(temp_.constData());
}

int FileReplacement::Write(const char* data, std::size_t size) {
  if (error_ != 0) return error_;
  while (size > 0) {
    const ssize_t n = RetryOnEintr([&] { return ::write(fd_.Get(), data, size); });
    if (n < 0) return error_ = errno;
    if (n == 0) return error_ = EIO;  // no progress and no error: do not spin
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int FileReplacement::Commit(const std::function<void(const QString& new_file)>& before_rename) {
  if (error_ != 0) return error_;
  if (::fsync(fd_.Get()) != 0) return error_ = errno;
  if (const int closed = fd_.Close(); closed != 0) return error_ = closed;
  if (before_rename) before_rename(QFile::decodeName(temp_));
  if (::rename(temp_.constData(), target_.constData()) != 0) return error_ = errno;
  committed_ = true;
  return SyncFolder(QFile::decodeName(folder_));
}

int ReplaceFile(const QString& target, const QByteArray& content, const ReplaceOptions& options) {
  FileReplacement replacement(target, options);
  if (const int error = replacement.Write(content.constData(), std::size_t(content.size())))
    return error;
  return replacement.Commit();
}

void RemoveLeftovers(const QString& target) {
  const QFileInfo info(NewFilePrefix(target));
  const QString prefix = info.fileName();
  const QDir folder = info.dir();
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names)
    if (name.startsWith(prefix)) ::unlink(Native(folder.filePath(name)).constData());
}

int SyncFolder(const QString& folder) {
  Descriptor fd(RetryOnEintr(
      [&] { return ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (!fd.IsOpen()) return errno;
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) return errno;
  return fd.Close();
}

}  // namespace platform::posix
