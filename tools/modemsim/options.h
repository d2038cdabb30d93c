// The command line of the simulator.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace modemsim {

struct Options {
  std::string firmware = "33a";
  std::optional<std::string> ati3;
  std::string profile_file;
  std::string transcript;
  std::string link;
  bool echo_off = false;
  bool no_answer = false;
  bool noise = false;
  bool noise_only = false;
  bool keep_running = false;
  bool stock = false;
  bool help = false;
  bool version = false;
  std::set<int> error_registers;
  std::map<int, std::string> register_answers;  // --answer-register N=TEXT
  std::optional<long> silent_after;             // --silent-after N: command lines answered
  int delay_ms = 0;
  std::optional<long> cts_low_after;
};

// A command line that cannot be used; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments (without the program name). Options take their value as the next argument
// or after '=' ("--delay-ms 100", "--delay-ms=100"). Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string HelpText();

}  // namespace modemsim
