// What the modem keeps in its active configuration and in each stored profile: the values of all
// registers of its firmware, and the +MS settings.
#pragma once

#include <array>
#include <map>

#include "tools/modemsim/firmware_table.h"
#include "tools/modemsim/ms_settings.h"

namespace modemsim {

struct Configuration {
  std::map<int, int> registers;  // every register the firmware has, number -> value 0..255
  MsSettings ms;

  bool operator==(const Configuration&) const = default;
};

// The two stored profiles, 0 and 1.
using StoredProfiles = std::array<Configuration, 2>;

// The factory defaults of a firmware (what &F restores).
Configuration FactoryDefaults(const Firmware& firmware);

}  // namespace modemsim
