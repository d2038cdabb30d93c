// The simulator's loop: bytes from the pseudo-terminal go to the transcript and the modem, the
// modem's answers go back (after the chosen delay), until a stop signal or the peer's hang-up.
//
// Hang-up: the master reports POLLHUP whenever no one holds the slave. Before a peer has come
// that only means "not yet": the loop then looks again every few milliseconds. Once a peer has
// been seen (the master stopped reporting POLLHUP, or bytes arrived), POLLHUP means the peer has
// closed the device, and the loop ends (or, when asked to keep running, waits for the next peer).
// While the terminal holds a descriptor of the slave itself no hang-up can show; it lets go of it
// when it stops the slave's output.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "tools/modemsim/modem.h"
#include "tools/modemsim/pseudo_terminal.h"
#include "tools/modemsim/stop_signals.h"
#include "tools/modemsim/transcript.h"

namespace modemsim {

struct LoopSettings {
  std::chrono::milliseconds delay{0};     // every answer, echo included, waits this long
  bool answer = true;                     // false: nothing is sent back at all
  std::optional<long> stop_output_after;  // received bytes before the slave's output stops
  bool end_on_hangup = true;              // false: wait for the next peer instead
};

class Simulator {
 public:
  Simulator(PseudoTerminal& terminal, Modem& modem, Transcript& transcript,
            const StopSignals& signals, LoopSettings settings);

  // Runs until a stop signal or the peer's hang-up. Throws std::runtime_error when the
  // pseudo-terminal or the transcript fails.
  void Run();

 private:
  using Clock = std::chrono::steady_clock;
  struct Chunk {
    Clock::time_point due;
    std::string bytes;
  };

  // Reads everything waiting on the master and hands it on.
  void ReadInput();
  void Handle(std::string_view bytes);
  // Writes the answers that are due, as far as the master takes them.
  void WriteDue();
  void StopOutputWhenDue();
  // How long the next wait may last; nullopt: until something happens.
  std::optional<Clock::duration> NextWait() const;

  PseudoTerminal& terminal_;
  Modem& modem_;
  Transcript& transcript_;
  const StopSignals& signals_;
  LoopSettings settings_;
  std::deque<Chunk> pending_;
  size_t pending_bytes_ = 0;
  long received_ = 0;
  bool peer_seen_ = false;
};

}  // namespace modemsim
