/*
 * Writes received bytes straight to an append-only descriptor, with no buffer; fd_ at -1 means no
 * transcript, which makes Append and the destructor do nothing.
 */
#include "tools/modemsim/transcript.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace modemsim {

Transcript::Transcript(const std::string& path) : path_(path) {
  if (path.empty()) return;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw std::runtime_error("cannot open the transcript " + path + ": " + std::strerror(errno));
}

Transcript::~Transcript() {
  if (fd_ >= 0) ::close(fd_);
}

void Transcript::Append(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0)
      throw std::runtime_error("cannot write the transcript " + path_ + ": " +
                               std::strerror(errno));
    // A write may take only part: of 10 bytes with 4 written, the last 6 go round again.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace modemsim
