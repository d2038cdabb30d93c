// Owns one open file descriptor and closes it when it goes, so that no early return or exception
// leaves a descriptor open.
#pragma once

#include <utility>

namespace platform::posix {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(fd_, -1); }
  // Closes what it holds and takes `fd` instead.
  void Reset(int fd = -1);
  // Closes it now: 0, or the errno of a failed close(2), which a writer must report (the last
  // bytes may not have reached the disk). Not retried on EINTR: on Linux the descriptor is gone
  // whatever close(2) returned.
  int Close();

 private:
  int fd_ = -1;
};

}  // namespace platform::posix
