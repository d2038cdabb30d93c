// The port layer's own failures: a small enum, one message table, and the mapping from the errno
// of open(2). Every failure of the layer is thrown as platform::Error with one of these texts.
#pragma once

#include <QString>

#include "platform/error.h"

namespace platform::serial {

enum class PortError {
  kNoDevice,     // the device does not exist
  kNotPort,      // the path leads to something that is no serial terminal: it is not opened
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
// is shown, with its text, by the errors that come from a later step of opening; `device`, the
// path the port map gives, is named by kNotPort.
QString PortErrorMessage(PortError error, int com, int system_error = 0,
                         const QString& device = {});

// What the layer throws: the message, and for callers that must tell a busy port from a
// forbidden one (the modem search) the failure and its errno.
class PortFailure : public Error {
 public:
  PortFailure(PortError error, int com, int system_error, const QString& device = {})
      : Error(PortErrorMessage(error, com, system_error, device)),
        error_(error),
        system_error_(system_error) {}
  PortError Failure() const { return error_; }
  int SystemError() const { return system_error_; }

 private:
  PortError error_;
  int system_error_;
};

[[noreturn]] void ThrowPortError(PortError error, int com, int system_error = 0,
                                 const QString& device = {});

}  // namespace platform::serial
