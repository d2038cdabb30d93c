// The file that keeps the two stored profiles between runs, as text a person can read and edit:
//
//   [profile0]
//   S0=0
//   ...
//   +MS=V90,1,300,28800,300,56000
//   [profile1]
//   ...
//
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include <string>

#include "tools/modemsim/configuration.h"

namespace modemsim {

// Reads the profiles from `path`, starting from the firmware's factory defaults: values of
// registers this firmware lacks are ignored, values the file does not name keep their defaults.
// A missing file gives the defaults. Throws std::runtime_error naming the file and line for a
// line it cannot read, or when the file exists but cannot be read.
StoredProfiles LoadProfiles(const std::string& path, const Firmware& firmware);

// Replaces `path` with the profiles: written to a new file in the same folder, synced, renamed
// over the old one, and the folder synced, so that a crash never leaves a half-written file.
// Throws std::runtime_error naming the file when any step fails; the old file then stays.
void SaveProfiles(const std::string& path, const StoredProfiles& profiles);

}  // namespace modemsim
