// The port layer's own failures: a small enum, one message table, and the mapping from the errno
// of open(2). Every failure of the layer is thrown as platform::Error with one of these texts.
#pragma once

#include <QString>

namespace platform::serial {

enum class PortError {
  kNoDevice,     // the device does not exist
  kCantOpen,     // the device exists but cannot be had: held by another program, no rights
  kPortIsOpen,   // a different port number was given while the port is open
  kGetState,     // reading the line settings failed
  kSetState,     // applying the line settings failed or did not take effect
  kSetLines,     // raising DTR failed
  kStartEvents,  // the event thread or its wake-up descriptor could not be created
};

// kNoDevice for ENOENT, ENODEV and ENXIO; kCantOpen for everything else (EACCES, EBUSY, EPERM,
// a lock held elsewhere, ...).
PortError OpenFailure(int errno_value);

// The message for `error` on port COM`com`; `system_error` is the errno of the failing step and
// is shown, with its text, by the errors that come from a later step of opening.
QString PortErrorMessage(PortError error, int com, int system_error = 0);

[[noreturn]] void ThrowPortError(PortError error, int com, int system_error = 0);

}  // namespace platform::serial
