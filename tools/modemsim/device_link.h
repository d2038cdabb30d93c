// A symbolic link to the device for as long as the simulator runs, so that a fixed path (a demo's
// or a person's) reaches the changing pseudo-terminal.
#pragma once

#include <string>

namespace modemsim {

class DeviceLink {
 public:
  // Makes `path` a symbolic link to `target`. An existing symbolic link at `path` (left by a run
  // that was killed) is replaced; anything else there is left alone and std::runtime_error
  // thrown. An empty `path` makes no link.
  DeviceLink(std::string path, const std::string& target);
  // Removes the link if it still points to the target.
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

 private:
  std::string path_;
  std::string target_;
};

}  // namespace modemsim
