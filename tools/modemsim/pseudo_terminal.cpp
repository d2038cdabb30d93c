/*
 * Opens a pseudo-terminal pair and owns its descriptors. The constructor sets up the master,
 * unlocks the slave, opens it once to set it raw, and then keeps or closes that descriptor;
 * StopSlaveOutput() uses the kept one a single time, and the destructor closes what is left.
 */
#include "tools/modemsim/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace modemsim {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void MakeRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) Fail("cannot read the terminal settings");
  ::cfmakeraw(&settings);
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) Fail("cannot set the terminal raw");
}

}  // namespace

PseudoTerminal::PseudoTerminal(bool hold_slave) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) Fail("cannot open a pseudo-terminal");
  // The destructor does not run for an object whose constructor throws, so the handler at the end
  // closes the master itself.
  try {
    if (::fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 ||
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0)
      Fail("cannot set up the pseudo-terminal");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      Fail("cannot unlock the pseudo-terminal");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) Fail("cannot name the pseudo-terminal");
    slave_path_ = name;

    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) Fail("cannot open " + slave_path_);
    try {
      MakeRaw(slave);
    } catch (...) {
      ::close(slave);
      throw;
    }
    if (hold_slave)
      held_slave_ = slave;
    else
      ::close(slave);
  } catch (...) {
    ::close(master_);
    throw;
  }
}

PseudoTerminal::~PseudoTerminal() {
  if (held_slave_ >= 0) ::close(held_slave_);
  ::close(master_);
}

void PseudoTerminal::StopSlaveOutput() {
  if (held_slave_ < 0) return;
  const int stopped = ::tcflow(held_slave_, TCOOFF);
  // close() may change errno, so the value from tcflow() is put back for Fail(). With held_slave_
  // at -1, later calls return at once and the destructor does not close it again.
  const int saved_errno = errno;
  ::close(held_slave_);
  held_slave_ = -1;
  errno = saved_errno;
  if (stopped != 0) Fail("cannot stop the output of " + slave_path_);
}

}  // namespace modemsim
