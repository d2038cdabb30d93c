/*
 * Turns the argument list into an Options value in one pass and holds the help text.
 * ParseOptions() splits off an inline value, then compares the name with the known options; its
 * two helpers fetch or refuse a value, and Number() and RegisterNumber() check numeric ones.
 * Whatever cannot be used throws UsageError at once, so a caller gets a complete Options or none.
 * FirmwareCodes() supplies the known codes to both the error message and the help.
 */
#include "tools/modemsim/options.h"

#include <charconv>
#include <limits>

#include "tools/modemsim/firmware_table.h"

namespace modemsim {
namespace {

constexpr int kMaxRegister = 999;
constexpr int kMaxDelayMs = 600000;

long Number(const std::string& option, std::string_view text, long max) {
  long value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conditions catch different cases: no text, no leading number or one too large for long,
  // trailing characters as in "12x", a negative number, and one above max. std::from_chars takes
  // neither leading blanks nor a plus sign, so " 5" and "+5" are refused as well.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > max)
    throw UsageError(option + " wants a number from 0 to " + std::to_string(max) + ", not '" +
                     std::string(text) + "'");
  return value;
}

int RegisterNumber(const std::string& option, std::string_view text) {
  // One leading S is dropped, so "S7", "s7" and "7" all give 7; a lone "S" leaves empty text,
  // which Number() refuses.
  if (!text.empty() && (text.front() == 'S' || text.front() == 's')) text.remove_prefix(1);
  return static_cast<int>(Number(option, text, kMaxRegister));
}

std::string FirmwareCodes() {
  std::string codes;
  for (const Firmware& firmware : Firmwares())
    codes += (codes.empty() ? "" : " ") + std::string(firmware.code);
  return codes;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inline_value;
    // Only names that start with two dashes are split, and at the first '=':
    // "--answer-register=1=01" gives the value "1=01", whose own '=' is left for that option's
    // branch.
    if (const size_t equals = name.find('='); name.starts_with("--") && equals != name.npos) {
      inline_value = name.substr(equals + 1);
      name.resize(equals);
    }
    // Taking the next argument advances i, so the loop does not read it again as an option; a
    // branch must therefore call this only once. The next argument is taken whatever it looks
    // like, even when it starts with dashes.
    const auto value = [&]() -> std::string {
      if (inline_value) return *inline_value;
      if (i + 1 >= args.size()) throw UsageError(name + " wants a value");
      return args[++i];
    };
    const auto flag = [&](bool& target) {
      // An inline value is refused even when empty, as in "--noise=", because inline_value then
      // holds an empty string.
      if (inline_value) throw UsageError(name + " takes no value");
      target = true;
    };

    if (name == "--firmware") {
      options.firmware = value();
      // Looking the code up now reports an unknown one as a usage error, together with the codes
      // that would work.
      if (FindFirmware(options.firmware) == nullptr)
        throw UsageError("unknown firmware '" + options.firmware + "'; known: " + FirmwareCodes());
    } else if (name == "--ati3") {
      options.ati3 = value();
    } else if (name == "--profile-file") {
      options.profile_file = value();
    } else if (name == "--transcript") {
      options.transcript = value();
    } else if (name == "--link") {
      options.link = value();
    } else if (name == "--lacks" || name == "--error-register") {
      // Both names fill the same set, so repeated options add up and a register named twice counts
      // once.
      options.error_registers.insert(RegisterNumber(name, value()));
    } else if (name == "--answer-register") {
      const std::string assignment = value();
      // The first '=' ends the register number, so TEXT may contain further ones and may be empty.
      // A later option for the same register replaces the earlier text.
      const size_t equals = assignment.find('=');
      if (equals == std::string::npos)
        throw UsageError(name + " wants N=TEXT, not '" + assignment + "'");
      options.register_answers[RegisterNumber(name, assignment.substr(0, equals))] =
          assignment.substr(equals + 1);
    } else if (name == "--delay-ms") {
      options.delay_ms = static_cast<int>(Number(name, value(), kMaxDelayMs));
    } else if (name == "--cts-low-after") {
      options.cts_low_after = Number(name, value(), std::numeric_limits<long>::max());
    } else if (name == "--echo-off") {
      flag(options.echo_off);
    } else if (name == "--no-answer") {
      flag(options.no_answer);
    } else if (name == "--noise") {
      flag(options.noise);
    } else if (name == "--noise-only") {
      flag(options.noise_only);
    } else if (name == "--keep-running") {
      flag(options.keep_running);
    } else if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so an unusable argument further along still throws.
      flag(options.help);
    } else if (name == "--version") {
      flag(options.version);
    } else {
      // No branch has called value() here, so args[i] is still the argument in question, shown
      // whole with any inline value.
      throw UsageError("unknown argument '" + args[i] + "'");
    }
  }
  return options;
}

// The options are listed by hand and have to be kept in step with the branches of ParseOptions();
// only the firmware codes are filled in from the table.
std::string HelpText() {
  return "Usage: modemsim [options]\n"
         "\n"
         "Simulates a modem on a new pseudo-terminal. The first line printed is the path of\n"
         "the device to open. The modem answers AT commands like the chosen firmware: echo\n"
         "(E0/E1), verbose results framed by CR LF, Sn? as three digits, Sn=v (several per\n"
         "line), &W/&W0/&W1, Z/Z0/Z1, &F, I/I0, I3, +MS? and +MS=; D<number> answers\n"
         "NO DIALTONE, as no telephone line is behind it. A register the firmware lacks\n"
         "answers ERROR, and an ERROR skips the rest of the line.\n"
         "\n"
         "It ends with status 0 on SIGTERM, SIGINT or SIGHUP, and when the program that had\n"
         "opened the device closes it again (no program holds it any longer).\n"
         "\n"
         "Options:\n"
         "  --firmware CODE       firmware to answer as (default 33a); one of:\n"
         "                        " +
         FirmwareCodes() +
         "\n"
         "  --ati3 TEXT           answer TEXT to ATI3 instead of the firmware's text\n"
         "  --profile-file PATH   keep the two stored profiles (registers and +MS) in PATH:\n"
         "                        read at start when present, replaced after every line that\n"
         "                        stores with &W (new file, sync, rename)\n"
         "  --transcript PATH     append every received byte, raw, to PATH\n"
         "  --link PATH           make PATH a symbolic link to the device while running\n"
         "                        (an existing symbolic link there is replaced)\n"
         "  --echo-off            start with echo off (as after ATE0)\n"
         "  --no-answer           answer nothing at all, not even the echo; commands still\n"
         "                        take effect and are written to the transcript\n"
         "  --lacks Sn            register n answers ERROR, as if the firmware lacked it\n"
         "  --error-register N    the same: register N answers ERROR (both repeatable)\n"
         "  --answer-register N=TEXT\n"
         "                        a query of register N answers TEXT in place of its three\n"
         "                        digits, and then the modem falls silent (commands still\n"
         "                        take effect): an answer cut off (N=01) or garbled (N=-01)\n"
         "                        as the line dropped (repeatable)\n"
         "  --delay-ms N          send everything, echo included, N ms after the bytes that\n"
         "                        caused it arrived\n"
         "  --noise               send a line of noise before the answer of every command line\n"
         "  --noise-only          answer every command line with noise alone: no echo, no\n"
         "                        answer, no result code (a device that is not a modem)\n"
         "  --cts-low-after N     after N received bytes, stop the output of the device side\n"
         "                        as a modem holding CTS low would: the peer's writes then\n"
         "                        fail with EAGAIN (or block) and poll reports no POLLOUT,\n"
         "                        while answers still reach it. Until then the simulator keeps\n"
         "                        a descriptor of the device open, so a peer that closes\n"
         "                        before the N-th byte is not noticed; stop it with SIGTERM.\n"
         "  --keep-running        do not end when the peer closes the device\n"
         "  --help                show this text\n"
         "  --version             show the version\n"
         "\n"
         "Exit status: 0 when ended by a signal or by the peer, 1 when the simulation failed,\n"
         "2 when the command line cannot be used.\n";
}

}  // namespace modemsim
