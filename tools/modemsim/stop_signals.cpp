/*
 * Blocks the stop signals, notes them in a flag when a wait lets them in, and reports that flag
 * through Requested().
 */
#include "tools/modemsim/stop_signals.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace modemsim {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can write a sig_atomic_t in one step.
volatile sig_atomic_t stop_requested = 0;

void NoteStop(int) { stop_requested = 1; }

}  // namespace

StopSignals::StopSignals() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal_number : kStopSignals) sigaddset(&blocked, signal_number);
  if (sigprocmask(SIG_BLOCK, &blocked, &wait_mask_) != 0)
    throw std::runtime_error(std::string("cannot block signals: ") + std::strerror(errno));
  // The saved mask may already block one of these signals; removing them makes sure that waiting
  // with it lets them in.
  for (int signal_number : kStopSignals) sigdelset(&wait_mask_, signal_number);

  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kStopSignals) sigaction(signal_number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

StopSignals::~StopSignals() { sigprocmask(SIG_SETMASK, &wait_mask_, nullptr); }

bool StopSignals::Requested() const { return stop_requested != 0; }

}  // namespace modemsim
