#include "tools/modemsim/firmware_table.h"

namespace modemsim {
namespace {

// Which build has which register is our own plausible choice, shaped by what the tuner offers for
// each build:
// - the base build 2.200 has nothing beyond the standard set (the tuner supports none of its
//   groups, not even the speed group, so it lacks S210 too);
// - the early betas 11, 11a and 12a have the busy cadence, S210 and both option registers, but no
//   line-adaptation register S215;
// - the first official release of the second series keeps its second option bits in S17 (one of
//   the standard registers, present everywhere) and has no S218;
// - every later build has all of them.
const std::vector<int> kNone = {};
const std::vector<int> kEarly = {203, 204, 205, 206, 207, 210, 216, 218};
const std::vector<int> kFirstRelease = {203, 204, 205, 206, 207, 210, 215, 216};
const std::vector<int> kFull = {203, 204, 205, 206, 207, 210, 215, 216, 218};

}  // namespace

const std::vector<Firmware>& Firmwares() {
  static const std::vector<Firmware> kTable = {
      {"11ab", "KTRV1", "R7.120T11a-V90_2M_DLS", kEarly},
      {"12ab", "KTRV1", "XE_beta12a-V90_2M_DLS", kEarly},
      {"13ab", "KTRV1", "XE_beta13a-V90_2M_DLS", kFull},
      {"ofr", "KTRV1", "XE_FR-V90_2M_DLS", kFull},
      {"11b", "KTRV1", "R7.120T11-V90_2M_DLS", kEarly},
      {"2200", "KTRV1", "V2.200-V90_2M_DLS", kNone},
      {"or1", "KTRV2", "ACF3_V1.702.OR1-V92_P21_FSH", kFirstRelease},
      {"QE.beta35", "Dashrel", "ACF3_QE.BETA35--V92_P21_FSH", kFull},
      {"28a", "KTRV2", "ACF3 pilot ver. 28a--V90_P21_FSH", kFull},
      {"29a", "KTRV2", "ACF3 pilot ver. 29a--V90_P21_FSH", kFull},
      {"30a", "KTRV2", "ACF3 pilot ver. 30a--V90_P21_FSH", kFull},
      {"31", "KTRV2", "ACF3 pilot ver. 31 --V90_P21_FSH", kFull},
      {"32", "KTRV2", "ACF3 pilot ver. 32 --V90_P21_FSH", kFull},
      {"33a", "KTRV2", "ACF3 pilot ver. 33a--V90_P21_FSH", kFull},
      {"OR2", "Dashrel", "Dashrel@56 k Xandor Edition OR2 --V92_P21_FSH", kFull},
      {"XE.beta35", "Dashrel", "Dashrel@56k XE.beta35 --V92_P21_FSH", kFull},
  };
  return kTable;
}

const Firmware& StockFirmware() {
  static const Firmware kStock = {"stock", "", "V.90 Data/Fax Modem 1.0", kNone, false};
  return kStock;
}

const Firmware* FindFirmware(std::string_view code) {
  for (const Firmware& firmware : Firmwares())
    if (firmware.code == code) return &firmware;
  return nullptr;
}

}  // namespace modemsim
