// modemsim: a modem of a chosen firmware on a pseudo-terminal, for tests, the demo and trying the
// tuner without hardware. See --help.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "product_config.h"
#include "tools/modemsim/device_link.h"
#include "tools/modemsim/firmware_table.h"
#include "tools/modemsim/modem.h"
#include "tools/modemsim/options.h"
#include "tools/modemsim/profile_file.h"
#include "tools/modemsim/pseudo_terminal.h"
#include "tools/modemsim/simulator.h"
#include "tools/modemsim/stop_signals.h"
#include "tools/modemsim/transcript.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;
constexpr char kNoise[] = "\r\n#@!garbage\r\n";

int Simulate(const modemsim::Options& options) {
  using namespace modemsim;
  // The code must be one from Firmwares() here, as FindFirmware returns nullptr for any other.
  const Firmware& firmware = options.stock ? StockFirmware() : *FindFirmware(options.firmware);

  StopSignals signals;
  const bool stops_output = options.cts_low_after.has_value();
  PseudoTerminal terminal(stops_output);
  // Locals are destroyed in reverse order, so declaring the link after the terminal removes it
  // while the terminal object still exists.
  DeviceLink link(options.link, terminal.SlavePath());
  Transcript transcript(options.transcript);

  ModemSettings settings;
  settings.firmware = &firmware;
  settings.ati3 = options.ati3.value_or(std::string(firmware.ati3));
  settings.error_registers = options.error_registers;
  settings.register_answers = options.register_answers;
  settings.silent_after = options.silent_after;
  settings.echo = !options.echo_off;
  // The noise-only mode needs the text as well, because the modem then returns nothing but
  // settings.noise for a command line.
  if (options.noise || options.noise_only) settings.noise = kNoise;
  settings.noise_only = options.noise_only;

  const StoredProfiles stored =
      options.profile_file.empty()
          ? StoredProfiles{FactoryDefaults(firmware), FactoryDefaults(firmware)}
          : LoadProfiles(options.profile_file, firmware);
  Modem::Persist persist;
  // Without a profile file the callback stays empty, and &W changes only the profiles in memory.
  if (!options.profile_file.empty()) {
    // The callback holds its own copy of the path. A failed save is reported on stderr and
    // returned as false, so the command line answers ERROR and the simulator keeps running.
    persist = [path = options.profile_file](const StoredProfiles& profiles) {
      try {
        SaveProfiles(path, profiles);
        return true;
      } catch (const std::exception& error) {
        std::fprintf(stderr, "modemsim: %s\n", error.what());
        return false;
      }
    };
  }
  Modem modem(settings, stored, persist);

  LoopSettings loop;
  loop.delay = std::chrono::milliseconds(options.delay_ms);
  loop.answer = !options.no_answer;
  loop.stop_output_after = options.cts_low_after;
  loop.end_on_hangup = !options.keep_running;
  Simulator simulator(terminal, modem, transcript, signals, loop);

  // The path is printed only after the link and the modem are set up. The flush matters when
  // stdout is a pipe: the line would otherwise sit in the buffer while Run is busy, and a waiting
  // reader would not get it.
  std::printf("%s\n", terminal.SlavePath().c_str());
  std::fflush(stdout);
  simulator.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  modemsim::Options options;
  try {
    options = modemsim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const modemsim::UsageError& error) {
    std::fprintf(stderr, "modemsim: %s (see --help)\n", error.what());
    // Bad usage ends with 2 and a failure while simulating with 1, so a calling script can tell
    // them apart.
    return kUsageStatus;
  }
  if (options.help) {
    std::fputs(modemsim::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("modemsim %s\n", product::kVersion);
    return 0;
  }
  try {
    // An exception from the setup, such as a link path taken by an ordinary file, ends up in the
    // handler below after the objects already built are destroyed.
    return Simulate(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "modemsim: %s\n", error.what());
    return kFailureStatus;
  }
}
