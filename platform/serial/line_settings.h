// The line settings the port runs with, staged from the device's own settings, and the check
// that the driver took them: tcsetattr succeeds when any part of a change was applied, so the
// settings are read back and compared.
#pragma once

#include <termios.h>

namespace platform::serial {

// `original` turned into raw 115200 bit/s, 8 data bits, no parity, 1 stop bit, RTS/CTS flow
// control, receiver on, modem-status lines ignored for carrier (CLOCAL: a modem that drops DCD
// must not hang the port up while the program keeps it open), DTR dropped on the last close
// (HUPCL), reads returning at once (VMIN 0, VTIME 0).
termios StagedSettings(const termios& original);

// True when `read_back` carries every part of `staged` that the port relies on: speeds, frame,
// flow control, raw input and output. Other bits a driver may keep its own way.
bool SettingsTookEffect(const termios& staged, const termios& read_back);

}  // namespace platform::serial
