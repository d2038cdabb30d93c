/*
 * Closes owned descriptors: silently when one is replaced or destroyed, with the errno when a
 * caller uses Close().
 */
#include "platform/posix/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix {

void Descriptor::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int Descriptor::Close() {
  if (fd_ < 0) return 0;
  const int result = ::close(Release());
  return result == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace platform::posix
