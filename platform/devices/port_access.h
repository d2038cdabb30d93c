// What keeps a port from being opened, told without opening it: a missing device, missing
// rights, or another program's lock. Sending nothing and raising no line matters here: listing
// must not disturb a device that is not a modem.
#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/posix/lock_holder.h"

namespace platform::devices {

enum class PortState;

// kAbsent, kNotPort (no serial terminal, serial/terminal_device.h), kNoAccess, kBusy (a flock on
// the device, as our port and most programs take) or kPresent. A port that another program
// merely has open without a lock is present.
PortState AccessState(const QString& device);

// The state of a port that udev lists as a tty: as AccessState, except that it is here, and a
// port, even where its node cannot be seen or is not the device sysfs describes (a test's fake
// device tree).
PortState ListedPortState(const QString& device);

// Who may open a device: its owner and group (names, or numbers where the system knows no name)
// and its permission bits.
struct DeviceOwnership {
  QString user;
  QString group;
  bool group_is_root = false;
  mode_t mode = 0;
};

// One sentence for a user who may not open `device`. It names the device's group, and how to join
// it, only where joining helps: the group may read and write the device, and it is not root's.
// Otherwise it says who owns the device and its mode.
QString NoAccessAdvice(const QString& device, const DeviceOwnership& ownership);
// The same for the device as it is now; only the device's name when it cannot be looked at.
QString NoAccessAdvice(const QString& device);

// "занят процессом 1234 (minicom)", or "занят другой программой" when the holder is unknown.
QString BusyText(const std::optional<posix::LockHolder>& holder);

}  // namespace platform::devices
