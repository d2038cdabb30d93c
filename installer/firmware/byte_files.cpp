#include "installer/firmware/byte_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "installer/firmware/file_error.h"

namespace installer {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Closes a descriptor that a failure left open; the failure already being reported wins.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  void Reset(int fd) { fd_ = fd; }  // only while holding none
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    // After a failed close(2) on Linux the descriptor is gone anyway; do not retry on EINTR.
    if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno);
  }

 private:
  int fd_;
};

// Returns the descriptor, or -1 with errno set when `flags` hold O_EXCL and the file exists.
int OpenChecked(const QByteArray& name, int flags) {
  int fd;
  do {
    fd = ::open(name.constData(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && !(errno == EEXIST && (flags & O_EXCL))) ThrowFileError(errno);
  return fd;
}

// Fails as opening the target for writing used to fail (a read-only or immutable file, a
// folder), without truncating or writing anything. A missing target or a symbolic link, which
// the rename replaces, has nothing to check. A device or a pipe is never replaced by a file.
void CheckTargetWritable(const QByteArray& target) {
  struct stat st {};
  if (::lstat(target.constData(), &st) != 0) {
    if (errno == ENOENT) return;
    ThrowFileError(errno);
  }
  if (S_ISLNK(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) ThrowFileError(EISDIR);
  if (!S_ISREG(st.st_mode)) ThrowFileError(EINVAL);
  Descriptor probe(OpenChecked(target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK));
  probe.Close();
}

// Makes the renames in `folder` durable. A file system that cannot sync a folder says EINVAL;
// the files themselves are on disk by then.
void SyncFolder(const QByteArray& folder) {
  Descriptor fd(OpenChecked(folder, O_RDONLY | O_DIRECTORY));
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) ThrowFileError(errno);
  fd.Close();
}

class PosixInput : public InputFile {
 public:
  explicit PosixInput(int fd) : fd_(fd) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    ssize_t n;
    do {
      n = ::read(fd_.Get(), buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) ThrowFileError(errno);
    return static_cast<std::size_t>(n);
  }
  void Close() override { fd_.Close(); }

 private:
  Descriptor fd_;
};

// Writes a hidden file beside the target, named ".<target>.new-<random>", and renames it over
// the target on Commit().
class PosixReplacement : public OutputFile {
 public:
  explicit PosixReplacement(const QString& target) : target_(Native(target)) {
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    folder_ = Native(slash < 0 ? QStringLiteral(".") : target.left(std::max<qsizetype>(slash, 1)));
    const QString prefix =
        target.left(slash + 1) + QLatin1Char('.') + target.mid(slash + 1) + QStringLiteral(".new-");
    CheckTargetWritable(target_);
    // Created exclusively, so that no file of anyone else's is ever reused.
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
      if (attempt == 100) ThrowFileError(EEXIST);
      temp_ = Native(prefix + QString::number(QRandomGenerator::global()->generate(), 16));
      fd = OpenChecked(temp_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    }
    fd_.Reset(fd);
  }
  ~PosixReplacement() override {
    if (!committed_ && !temp_.isEmpty()) ::unlink(temp_.constData());
  }

  void Write(const char* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t n = ::write(fd_.Get(), data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno);
      }
      if (n == 0) ThrowFileError(EIO);  // no progress and no error: do not spin
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }

  void Commit() override {
    if (::fsync(fd_.Get()) != 0) ThrowFileError(errno);
    fd_.Close();
    if (::rename(temp_.constData(), target_.constData()) != 0) ThrowFileError(errno);
    committed_ = true;
    SyncFolder(folder_);
  }

 private:
  QByteArray target_;
  QByteArray folder_;
  QByteArray temp_;
  Descriptor fd_{-1};
  bool committed_ = false;
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenRead(const QString& path) override {
    return std::make_unique<PosixInput>(OpenChecked(Native(path), O_RDONLY));
  }
  std::unique_ptr<OutputFile> CreateReplacement(const QString& path) override {
    return std::make_unique<PosixReplacement>(path);
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace installer
