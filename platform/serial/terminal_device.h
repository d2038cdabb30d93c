// Whether a path leads to a terminal that can be a serial port, told without opening it: opening
// a device read-write can have effects of its own (a watchdog arms, a tape rewinds), and the COM
// map may name anything. A serial port is a character device of the kernel's tty layer (sysfs
// puts it in the tty class: built-in UARTs, USB adapters, virtual consoles) or a
// pseudo-terminal's slave, which the simulated modem and the tests map and which sysfs does not
// list. /dev/tty, /dev/console and /dev/ptmx are in the tty class too, but are no port: they
// stand for another terminal, or make a new one.
#pragma once

#include <sys/types.h>

#include <QString>

namespace platform::serial {

struct TerminalCheck {
  int error = 0;          // the errno of stat(2): nothing is at the path, or it cannot be seen
  bool terminal = false;  // a serial terminal is there
  dev_t device = 0;       // its device number, to tell that the device opened is the one checked
};

TerminalCheck CheckTerminal(const QString& path);

}  // namespace platform::serial
