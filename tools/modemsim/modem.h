// The modem's command interpreter, without any I/O: bytes in, the modem's bytes out.
//
// Input is taken byte by byte. With echo on, every byte goes back as received, the closing CR
// included, before the line is acted on. A CR ends a line; LF and NUL are not part of it. A line
// that starts with "AT" in any case is a command line; any other line gets no answer. Results are
// verbose and framed by CR LF ("\r\nOK\r\n"); query answers come framed before the final OK,
// a register as three digits ("\r\n025\r\n"). The commands of a line run in order; the first
// that fails answers ERROR and the rest of the line is skipped, as real modems do.
//
// Commands (any case, blanks ignored): E0/E1 echo; V0/V1 accepted, answers stay verbose;
// Sn? and Sn=v (v decimal 0..255); &W, &W0 store the active configuration into profile 0, &W1
// into profile 1; Z, Z0, Z1 restore the active configuration from that profile; &F, &F0 restore
// the factory defaults; I, I0 a product number; I3 the identification text; +MS? and +MS=...
// (a following ';' allows more commands); D and the number after it answers NO DIALTONE, as no
// telephone line is behind the simulator (a dialer then stops instead of waiting for carrier). Echo
// is a setting of the session, not of a profile: Z and &F leave it as it is.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/modemsim/configuration.h"
#include "tools/modemsim/firmware_table.h"

namespace modemsim {

struct ModemSettings {
  const Firmware* firmware = nullptr;
  std::string ati3;               // the identification line of ATI3
  std::set<int> error_registers;  // registers that answer ERROR as if the firmware lacked them
  // Registers whose query answers this text instead of its digits; the modem then falls silent.
  std::map<int, std::string> register_answers;
  // Command lines answered before the modem falls silent; none: it never does.
  std::optional<long> silent_after;
  bool echo = true;         // echo at start
  std::string noise;        // sent before the answer of every command line; may be empty
  bool noise_only = false;  // no echo, no answer, no result code: only the noise
};

class Modem {
 public:
  // Keeps the stored profiles after every line that stored into them; returns false when they
  // could not be kept, and the line then answers ERROR.
  using Persist = std::function<bool(const StoredProfiles&)>;

  // The active configuration starts as profile 0, as after power-on.
  Modem(ModemSettings settings, const StoredProfiles& stored, Persist persist = {});

  // Takes received bytes and returns what the modem sends back.
  std::string Receive(std::string_view bytes);

  const Configuration& Active() const { return active_; }
  const StoredProfiles& Stored() const { return stored_; }
  bool Echo() const { return echo_; }

  // Longer command lines are not kept; such a line answers ERROR.
  static constexpr size_t kMaxLine = 256;

 private:
  std::string ExecuteLine();
  // Runs the commands of a line after its "AT"; appends query answers to `answers`. False when
  // one of them fails.
  bool Execute(std::string_view commands, std::string& answers);
  bool Register(std::string_view& rest, std::string& answers);
  bool Extended(std::string_view& rest, std::string& answers);

  ModemSettings settings_;
  Configuration active_;
  StoredProfiles stored_;
  Persist persist_;
  bool echo_;
  bool stored_changed_ = false;
  std::string line_;
  bool line_too_long_ = false;
  bool dialled_ = false;  // the line dialled: it ends in NO DIALTONE
  long lines_answered_ = 0;
  bool silent_ = false;    // since a register answered its --answer-register text, or for good
  std::string discarded_;  // what a silent modem would have said
};

}  // namespace modemsim
