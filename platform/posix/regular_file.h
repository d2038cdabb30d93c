// Files opened by name that must be plain files: a settings file, an image, a trace, the hive.
// A name can as well lead to a FIFO (whose open waits for the other end for ever), a device
// (whose open alone can start a tape or arm a watchdog, and whose reads never end, as
// /dev/zero's) or a terminal (which would become the process's controlling terminal). So the
// open never blocks and takes no terminal (O_NONBLOCK, O_NOCTTY), the descriptor is kept only
// when fstat(2) says it is a regular file, and only then is O_NONBLOCK cleared, so that reads
// and writes behave as usual.
//
// Every function returns 0 or an error number and throws nothing, so that each caller words a
// failure its own way: an errno of the failing call, or one of the two codes below.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/posix/descriptor.h"

namespace platform::posix {

// The name leads to something that is not a regular file: a folder, a FIFO, a device, a socket.
// Negative, so that it is never mistaken for an errno.
inline constexpr int kNotRegularFile = -1;
// The file holds more bytes than the caller allows (ReadRegularFile).
inline constexpr int kFileTooLarge = -2;

struct OpenedFile {
  Descriptor fd;   // open only when `error` is 0
  int error = 0;   // 0, an errno of open(2), fstat(2) or fcntl(2), or kNotRegularFile
  off_t size = 0;  // the file's size when it was opened, when `error` is 0
};

// Opens `path` with `flags` (O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT and the like; O_CLOEXEC,
// O_NOCTTY and, for the open itself, O_NONBLOCK are added) and `create_mode` for a file that
// O_CREAT makes. Symbolic links are followed: what counts is the file they lead to.
OpenedFile OpenRegularFile(const QString& path, int flags = O_RDONLY, mode_t create_mode = 0600);

struct FileContent {
  QByteArray bytes;  // the whole file when `error` is 0, else empty
  int error = 0;     // as OpenRegularFile, an errno of read(2), or kFileTooLarge
};

// The whole of the regular file at `path`. With `max_bytes`, a file that holds more is refused
// as kFileTooLarge: at once when its size says so, else as soon as more has been read (a file
// that grows while it is read), so that no more than max_bytes + 1 bytes are ever held.
FileContent ReadRegularFile(const QString& path, std::optional<qint64> max_bytes = std::nullopt);

}  // namespace platform::posix
