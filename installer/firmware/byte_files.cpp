#include "installer/firmware/byte_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "installer/firmware/file_error.h"

namespace installer {
namespace {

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
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    // After a failed close(2) on Linux the descriptor is gone anyway; do not retry on EINTR.
    if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno);
  }

 private:
  int fd_;
};

int OpenChecked(const QString& path, int flags) {
  const QByteArray name = QFile::encodeName(path);
  int fd;
  do {
    fd = ::open(name.constData(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno);
  return fd;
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

class PosixOutput : public OutputFile {
 public:
  explicit PosixOutput(int fd) : fd_(fd) {}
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
  void Close() override { fd_.Close(); }

 private:
  Descriptor fd_;
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenRead(const QString& path) override {
    return std::make_unique<PosixInput>(OpenChecked(path, O_RDONLY));
  }
  std::unique_ptr<OutputFile> Create(const QString& path) override {
    return std::make_unique<PosixOutput>(OpenChecked(path, O_WRONLY | O_CREAT | O_TRUNC));
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace installer
