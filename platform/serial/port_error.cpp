/*
 * Sorts open errors into failures, builds their texts and throws them; the PortFailure constructor
 * calls PortErrorMessage, so ThrowPortError only passes its arguments on.
 */
#include "platform/serial/port_error.h"

#include <cerrno>
#include <system_error>

namespace platform::serial {

PortError OpenFailure(int errno_value) {
  switch (errno_value) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return PortError::kNoDevice;
    default:
      return PortError::kCantOpen;
  }
}

QString PortErrorMessage(PortError error, int com, int system_error, const QString& device) {
  // Built for every error but used only by the last four cases: kGetState with errno 5 gives
  // "Can't get port state (error 5: Input/output error)".
  const QString system =
      QStringLiteral("(error %1: %2)")
          .arg(system_error)
          .arg(QString::fromStdString(std::generic_category().message(system_error)));
  switch (error) {
    case PortError::kNoDevice:
      return QStringLiteral("Invalid port number (COM%1)").arg(com);
    case PortError::kNotPort:
      // The number is filled in first, so a "%1" within the path stays as it is.
      return QStringLiteral("COM%1: %2 — не последовательный порт").arg(com).arg(device);
    case PortError::kCantOpen:
      return QStringLiteral("Can't open device COM%1").arg(com);
    case PortError::kPortIsOpen:
      return QStringLiteral("Can't perform this operation while port is open");
    case PortError::kGetState:
      return QStringLiteral("Can't get port state ") + system;
    case PortError::kSetState:
      return QStringLiteral("Can't set port state ") + system;
    case PortError::kSetLines:
      return QStringLiteral("Can't set modem lines ") + system;
    case PortError::kStartEvents:
      return QStringLiteral("Can't start port events ") + system;
  }
  // Reached only by a value that is no enumerator, as each of those returns above.
  return {};
}

void ThrowPortError(PortError error, int com, int system_error, const QString& device) {
  throw PortFailure(error, com, system_error, device);
}

}  // namespace platform::serial
