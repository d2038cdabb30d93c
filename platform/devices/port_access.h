// What keeps a port from being opened, told without opening it: a missing device, missing
// rights, or another program's lock. Sending nothing and raising no line matters here: listing
// must not disturb a device that is not a modem.
#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::devices {

enum class PortState;

// kAbsent, kNoAccess, kBusy (a flock on the device, as our port and most programs take) or
// kPresent. A port that another program merely has open without a lock is present.
PortState AccessState(const QString& device);

struct LockHolder {
  pid_t pid = 0;
  QString name;  // its command name from /proc; empty when it cannot be read
};

// The process holding a flock or POSIX lock on `device`, as /proc/locks tells it.
std::optional<LockHolder> HolderOf(const QString& device);

// The pid of the lock on the file (device numbers of its file system, inode) in /proc/locks
// text; nullopt when no lock names it.
std::optional<pid_t> LockHolderPid(const QByteArray& proc_locks, unsigned fs_major,
                                   unsigned fs_minor, unsigned long inode);

// One sentence for a user who may not open `device`: which group the device belongs to and how to
// join it.
QString NoAccessAdvice(const QString& device);

// "занят процессом 1234 (minicom)", or "занят другой программой" when the holder is unknown.
QString BusyText(const std::optional<LockHolder>& holder);

}  // namespace platform::devices
