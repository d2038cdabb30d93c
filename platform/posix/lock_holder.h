// Who holds a lock on a file: the process that /proc/locks names for it (a flock or a POSIX
// lock), so that a program that finds a file locked can say by whom.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::posix {

struct LockHolder {
  pid_t pid = 0;
  QString name;  // its command name from /proc; empty when it cannot be read
};

// The process holding a flock or POSIX lock on the file at `path`, as /proc/locks tells it;
// nullopt when none does or it cannot be told.
std::optional<LockHolder> HolderOf(const QString& path);

// The pid of the lock on the file (device numbers of its file system, inode) in /proc/locks
// text; nullopt when no lock names it.
std::optional<pid_t> LockHolderPid(const QByteArray& proc_locks, unsigned fs_major,
                                   unsigned fs_minor, unsigned long inode);

}  // namespace platform::posix
