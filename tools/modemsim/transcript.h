// Every byte the simulator receives, appended raw to a file as it arrives, so that a test can
// see exactly what a program sent.
#pragma once

#include <string>
#include <string_view>

namespace modemsim {

class Transcript {
 public:
  // Opens `path` for appending, creating it; an empty path keeps no transcript.
  // Throws std::runtime_error when the file cannot be opened.
  explicit Transcript(const std::string& path);
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // Appends the bytes at once (unbuffered). Throws std::runtime_error when the write fails.
  void Append(std::string_view bytes);

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace modemsim
