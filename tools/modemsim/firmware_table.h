// The firmware builds the simulator can pose as: the text each answers to ATI3, its series, and
// which registers beyond the standard S0..S30 and S91 it has.
#pragma once

#include <string_view>
#include <vector>

namespace modemsim {

struct Firmware {
  std::string_view code;      // version code, as given to --firmware ("33a")
  std::string_view series;    // "KTRV1", "KTRV2" or "Dashrel"
  std::string_view ati3;      // the identification line answered to ATI3
  std::vector<int> extended;  // registers above the standard set that this build has
  bool vendor = true;         // a build of the vendor's, which has S91; a stock modem has not
};

// A stock modem, not of the vendor's: the standard registers alone.
const Firmware& StockFirmware();

// All builds, in the order in which the tuner's identification table lists their texts.
const std::vector<Firmware>& Firmwares();

// The build with exactly this code; nullptr when there is none.
const Firmware* FindFirmware(std::string_view code);

}  // namespace modemsim
