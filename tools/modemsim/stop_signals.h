// SIGTERM, SIGINT and SIGHUP end the simulator cleanly. They are blocked except while it waits
// (ppoll with WaitMask), so a signal is never lost between checking Requested() and waiting.
#pragma once

#include <signal.h>

namespace modemsim {

class StopSignals {
 public:
  // Blocks the signals and installs handlers that note them; SIGPIPE is ignored.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool Requested() const;
  // The signal mask to wait with: the one in force before, which lets the signals in.
  const sigset_t* WaitMask() const { return &wait_mask_; }

 private:
  sigset_t wait_mask_;
};

}  // namespace modemsim
