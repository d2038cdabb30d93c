// The simulator's end of a new pseudo-terminal; the peer opens the other end (the slave device)
// as if it were a serial port.
//
// The slave is set raw once at start, so the peer's own settings do not matter: the settings stay
// with the pair as long as the master is open, even while no one holds the slave. The master
// reports POLLHUP whenever no one holds the slave; the simulator therefore keeps no descriptor of
// the slave unless asked to (for StopSlaveOutput), so that the peer's last close shows.
#pragma once

#include <string>

namespace modemsim {

class PseudoTerminal {
 public:
  // Opens the pair: master non-blocking and close-on-exec, slave raw. With `hold_slave`, a
  // descriptor of the slave stays open for StopSlaveOutput: it is opened now, because a peer
  // that holds the device exclusively (TIOCEXCL) would keep later opens out.
  // Throws std::runtime_error when a step fails.
  explicit PseudoTerminal(bool hold_slave);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int Master() const { return master_; }
  const std::string& SlavePath() const { return slave_path_; }
  bool HoldsSlave() const { return held_slave_ >= 0; }

  // Stops the slave's output (tcflow TCOOFF), as a modem holding CTS low stops a serial line, and
  // then lets go of the held descriptor: the stop stays with the pair. Needs hold_slave.
  void StopSlaveOutput();

 private:
  int master_ = -1;
  int held_slave_ = -1;
  std::string slave_path_;
};

}  // namespace modemsim
