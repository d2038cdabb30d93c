#include "tools/modemsim/configuration.h"

namespace modemsim {
namespace {

constexpr int kLastStandardRegister = 30;

// Defaults that are not 0. The standard ones are the usual ones of AT modems; the extended ones
// are typical values of these firmware builds (busy cadence, symbol rate code, option bits).
const std::map<int, int> kDefaults = {
    {2, 43},   {3, 13},   {4, 10},  {5, 8},   {6, 2},    {7, 50},   {8, 2},
    {9, 6},    {10, 14},  {11, 95}, {12, 50}, {91, 10},  {203, 40}, {204, 70},
    {205, 30}, {206, 45}, {207, 4}, {210, 3}, {215, 85}, {216, 5},  {218, 3},
};

int DefaultOf(int number) {
  const auto found = kDefaults.find(number);
  return found == kDefaults.end() ? 0 : found->second;
}

}  // namespace

Configuration FactoryDefaults(const Firmware& firmware) {
  Configuration configuration;
  for (int number = 0; number <= kLastStandardRegister; ++number)
    configuration.registers[number] = DefaultOf(number);
  if (firmware.vendor) configuration.registers[91] = DefaultOf(91);
  for (int number : firmware.extended) configuration.registers[number] = DefaultOf(number);
  return configuration;
}

}  // namespace modemsim
