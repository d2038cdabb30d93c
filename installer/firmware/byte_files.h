// Byte-wise file access for the firmware preparation. Every operation is checked at once and a
// failure throws platform::Error with the runtime's wording (file_error.h). The interfaces are
// the seam through which tests put in a file that fails after N bytes.
#pragma once

#include <QString>
#include <cstddef>
#include <memory>

namespace installer {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes; returns how many, 0 only at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  virtual void Close() = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all `size` bytes or throws.
  virtual void Write(const char* data, std::size_t size) = 0;
  virtual void Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<InputFile> OpenRead(const QString& path) = 0;
  // Creates the file, or empties one that exists.
  virtual std::unique_ptr<OutputFile> Create(const QString& path) = 0;
};

// Unbuffered POSIX files: every Read and Write is one system call (or a few after EINTR or a
// short write), so callers choose their own buffer size.
FileSystem& RealFileSystem();

}  // namespace installer
