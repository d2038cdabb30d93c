/*
 * Finds the process that holds a lock on a file: stat(2) gives the file's device and inode,
 * LockHolderPid looks for them in the text of /proc/locks, and the pid found there leads to the
 * command name. These are separate looks at a changing system, so the process may end before its
 * name is read; the name is then empty and the pid is still returned.
 */
#include "platform/posix/lock_holder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QList>

namespace platform::posix {
namespace {

QByteArray ReadProcFile(const QString& path) {
  QFile file(path);
  // Files under /proc report size 0: read until the end instead of by size.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

std::optional<pid_t> LockHolderPid(const QByteArray& proc_locks, unsigned fs_major,
                                   unsigned fs_minor, unsigned long inode) {
  // "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF"; blocked waiters ("1: -> FLOCK ...") hold
  // nothing.
  for (const QByteArray& line : proc_locks.split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields.value(1) == "->") continue;
    const QList<QByteArray> file = fields[5].split(':');
    if (file.size() != 3) continue;
    bool ok_major = false, ok_minor = false, ok_inode = false;
    // Device numbers are written in hex, the inode in decimal: "08:1a:87" is major 8, minor 26,
    // inode 87.
    const unsigned major_number = file[0].toUInt(&ok_major, 16);
    const unsigned minor_number = file[1].toUInt(&ok_minor, 16);
    const unsigned long inode_number = file[2].toULong(&ok_inode);
    if (ok_major && ok_minor && ok_inode && major_number == fs_major && minor_number == fs_minor &&
        inode_number == inode) {
      bool ok_pid = false;
      const pid_t pid = fields[4].toInt(&ok_pid);
      // A lock owned by an open file description is listed with pid -1, which names no process, so
      // the search goes on to later lines.
      if (ok_pid && pid > 0) return pid;
    }
  }
  return std::nullopt;
}

std::optional<LockHolder> HolderOf(const QString& path) {
  struct stat info {};
  if (stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  const auto pid = LockHolderPid(ReadProcFile(QStringLiteral("/proc/locks")), major(info.st_dev),
                                 minor(info.st_dev), info.st_ino);
  if (!pid) return std::nullopt;
  const QString name =
      QString::fromLocal8Bit(ReadProcFile(QStringLiteral("/proc/%1/comm").arg(*pid)).trimmed());
  return LockHolder{*pid, name};
}

}  // namespace platform::posix
