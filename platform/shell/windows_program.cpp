/*
 * Recognises a program from three short reads: the first two bytes, the four-byte field at 0x3C,
 * and the four bytes at the offset that field holds. ReadAt() counts a partial read as failure, so
 * a file cut short gives false.
 */
#include "platform/shell/windows_program.h"

#include <unistd.h>

#include <cstdint>

#include "platform/posix/regular_file.h"

namespace platform::shell {
namespace {

constexpr off_t kNewHeaderOffsetField = 0x3C;

bool ReadAt(int fd, off_t offset, char* bytes, size_t size) {
  return ::pread(fd, bytes, size, offset) == static_cast<ssize_t>(size);
}

}  // namespace

bool IsWindowsProgram(const QString& path) {
  // A FIFO or a device at the name neither holds the open nor counts as a program.
  const posix::OpenedFile file = posix::OpenRegularFile(path);
  const posix::Descriptor& fd = file.fd;
  if (file.error != 0) return false;
  char magic[2];
  if (!ReadAt(fd.Get(), 0, magic, sizeof magic) || magic[0] != 'M' || magic[1] != 'Z') return false;
  unsigned char field[4];
  if (!ReadAt(fd.Get(), kNewHeaderOffsetField, reinterpret_cast<char*>(field), sizeof field))
    return false;
  // Little-endian: bytes 80 00 00 00 give 0x80. The cast keeps a top byte of 0x80 or more out of
  // an int's sign bit.
  const std::uint32_t offset =
      field[0] | field[1] << 8 | field[2] << 16 | static_cast<std::uint32_t>(field[3]) << 24;
  if (offset > static_cast<std::uint64_t>(file.size)) return false;
  char signature[4];
  return ReadAt(fd.Get(), static_cast<off_t>(offset), signature, sizeof signature) &&
         QByteArray(signature, 4) == QByteArray("PE\0\0", 4);
}

}  // namespace platform::shell
