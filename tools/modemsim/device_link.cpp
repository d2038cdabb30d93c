/*
 * Creates the symbolic link in the constructor and removes it in the destructor, which first
 * compares where the link points with the stored target.
 */
#include "tools/modemsim/device_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace modemsim {
namespace {

std::string LinkTarget(const std::string& path) {
  char buffer[4096];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  // readlink adds no terminating NUL, so the length bounds the text; any failure reads as empty.
  return length < 0 ? std::string() : std::string(buffer, static_cast<size_t>(length));
}

}  // namespace

DeviceLink::DeviceLink(std::string path, const std::string& target)
    : path_(std::move(path)), target_(target) {
  if (path_.empty()) return;
  struct stat existing {};
  // lstat examines the link itself, so a dangling one is replaced too; anything else stays and
  // makes symlink fail.
  if (::lstat(path_.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) ::unlink(path_.c_str());
  if (::symlink(target_.c_str(), path_.c_str()) != 0) {
    throw std::runtime_error("cannot make the link " + path_ + ": " + std::strerror(errno));
  }
}

DeviceLink::~DeviceLink() {
  if (!path_.empty() && LinkTarget(path_) == target_) ::unlink(path_.c_str());
}

}  // namespace modemsim
