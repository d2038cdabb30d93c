// Byte-wise file access for the firmware preparation. Every operation is checked at once and a
// failure throws platform::Error with the runtime's wording (file_error.h). The interfaces are
// the seam through which tests put in a file that fails after N bytes.
//
// An output never changes its target while it is written: the bytes go to a new file beside the
// target, which takes the target's name only when Commit() has put all of it on disk. The
// flashing utility loads whatever lies under the target's name, and a truncated image can leave
// a modem that no longer starts; so a target is either the old file or the complete new one.
#pragma once

#include <QString>
#include <cstddef>
#include <memory>

namespace installer {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Its size now, in bytes.
  virtual qint64 Size() const = 0;
  // Reads up to `size` bytes; returns how many, 0 only at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  virtual void Close() = 0;
};

class OutputFile {
 public:
  // Without a successful Commit() the new file is removed and the target stays as it was.
  virtual ~OutputFile() = default;
  // Writes all `size` bytes or throws.
  virtual void Write(const char* data, std::size_t size) = 0;
  // Puts the written bytes on disk and the new file in place of the target. When it throws, the
  // target is the old file or, if only syncing the folder failed, the complete new one.
  virtual void Commit() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a regular file for reading; anything else at `path` (a FIFO, a device, a folder) fails
  // as a file that may not be read.
  virtual std::unique_ptr<InputFile> OpenRead(const QString& path) = 0;
  // Starts the file that is to replace `path`, first removing the new files that earlier runs cut
  // short left beside it. A target that cannot be written fails here, as it would when opened for
  // writing; a symbolic link at `path` is replaced, never written through.
  virtual std::unique_ptr<OutputFile> CreateReplacement(const QString& path) = 0;
};

// Unbuffered POSIX files: every Read and Write is one system call (or a few after EINTR or a
// short write), so callers choose their own buffer size.
FileSystem& RealFileSystem();

}  // namespace installer
