#include "installer/firmware/byte_files.h"

#include <unistd.h>

#include <cerrno>

#include "installer/firmware/file_error.h"
#include "platform/posix/atomic_file.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/retry.h"

namespace installer {
namespace {

using platform::posix::Descriptor;
using platform::posix::RetryOnEintr;

// Only a regular file is read: a FIFO in its place would block the open for ever, and a link to
// a device such as /dev/zero would never end.
class PosixInput : public InputFile {
 public:
  explicit PosixInput(const QString& path) {
    platform::posix::OpenedFile file = platform::posix::OpenRegularFile(path);
    if (file.error != 0) ThrowFileError(file.error);
    fd_ = std::move(file.fd);
    size_ = file.size;
  }
  qint64 Size() const override { return size_; }
  std::size_t Read(char* buffer, std::size_t size) override {
    const ssize_t n = RetryOnEintr([&] { return ::read(fd_.Get(), buffer, size); });
    if (n < 0) ThrowFileError(errno);
    return static_cast<std::size_t>(n);
  }
  void Close() override {
    if (const int error = fd_.Close()) ThrowFileError(error);
  }

 private:
  Descriptor fd_;
  qint64 size_ = 0;  // as it was opened; the reads count what really comes
};

// The bytes go to a new file beside the target, which takes the target's place on Commit().
class PosixReplacement : public OutputFile {
 public:
  explicit PosixReplacement(const QString& target) : replacement_(target) {
    if (const int error = replacement_.Error()) ThrowFileError(error);
  }
  void Write(const char* data, std::size_t size) override {
    if (const int error = replacement_.Write(data, size)) ThrowFileError(error);
  }
  void Commit() override {
    if (const int error = replacement_.Commit()) ThrowFileError(error);
  }

 private:
  platform::posix::FileReplacement replacement_;
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenRead(const QString& path) override {
    return std::make_unique<PosixInput>(path);
  }
  std::unique_ptr<OutputFile> CreateReplacement(const QString& path) override {
    // What a run that was cut short (killed, or the machine off) left of its new file goes now:
    // the installer is the one writer of its outputs.
    platform::posix::RemoveLeftovers(path);
    return std::make_unique<PosixReplacement>(path);
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace installer
