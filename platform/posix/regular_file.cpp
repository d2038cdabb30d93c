#include "platform/posix/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/posix/retry.h"

namespace platform::posix {

OpenedFile OpenRegularFile(const QString& path, int flags, mode_t create_mode) {
  const QByteArray native = QFile::encodeName(path);
  OpenedFile file;
  file.fd.Reset(RetryOnEintr([&] {
    return ::open(native.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, create_mode);
  }));
  if (!file.fd.IsOpen()) {
    // A FIFO opened for writing with no reader, a socket, a device without its driver: none of
    // them is a regular file, which never gives ENXIO.
    file.error = errno == ENXIO ? kNotRegularFile : errno;
    return file;
  }
  struct stat st {};
  if (::fstat(file.fd.Get(), &st) != 0)
    file.error = errno;
  else if (!S_ISREG(st.st_mode))
    file.error = kNotRegularFile;
  else if (const int status = ::fcntl(file.fd.Get(), F_GETFL);
           status == -1 || ::fcntl(file.fd.Get(), F_SETFL, status & ~O_NONBLOCK) == -1)
    file.error = errno;
  if (file.error != 0)
    file.fd.Reset();
  else
    file.size = st.st_size;
  return file;
}

FileContent ReadRegularFile(const QString& path, std::optional<qint64> max_bytes) {
  OpenedFile file = OpenRegularFile(path);
  if (file.error != 0) return {{}, file.error};
  if (max_bytes && file.size > *max_bytes) return {{}, kFileTooLarge};
  FileContent content;
  content.bytes.reserve(qsizetype(file.size));
  char buffer[65536];
  for (;;) {
    // One byte beyond the limit is enough to tell that the file is too large.
    const std::size_t wanted =
        max_bytes
            ? std::size_t(std::min<qint64>(sizeof buffer, *max_bytes - content.bytes.size() + 1))
            : sizeof buffer;
    const ssize_t n = RetryOnEintr([&] { return ::read(file.fd.Get(), buffer, wanted); });
    if (n < 0) return {{}, errno};
    if (n == 0) break;
    content.bytes.append(buffer, n);
    if (max_bytes && content.bytes.size() > *max_bytes) return {{}, kFileTooLarge};
  }
  return content;
}

}  // namespace platform::posix
