#include "platform/devices/port_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <cerrno>
#include <vector>

#include "platform/devices/port_map.h"

namespace platform::devices {
namespace {

constexpr size_t kMaxLookupBuffer = 1 << 20;

QByteArray ReadProcFile(const QString& path) {
  QFile file(path);
  // Files under /proc report size 0: read until the end instead of by size.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// "rw-rw----", as ls shows the permission bits.
QString PermissionText(mode_t mode) {
  QString text;
  const char* letters = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit)
    text += (mode & (0400 >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
  return text;
}

// The name lookups run in the modem search's threads at once: the reentrant forms, with a buffer
// of the caller's that grows while it is too small (a group with many members needs a large one).
template <class Entry, class Lookup>
QString NameOf(unsigned id, Lookup lookup, char* Entry::*name) {
  std::vector<char> buffer(1024);
  Entry entry{};
  Entry* found = nullptr;
  int error = 0;
  while ((error = lookup(id, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < kMaxLookupBuffer)
    buffer.resize(buffer.size() * 2);
  if (error == 0 && found) return QString::fromLocal8Bit(found->*name);
  return QString::number(id);
}

QString UserName(uid_t uid) { return NameOf<passwd>(uid, getpwuid_r, &passwd::pw_name); }

QString GroupName(gid_t gid) { return NameOf<group>(gid, getgrgid_r, &group::gr_name); }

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
    const unsigned major_number = file[0].toUInt(&ok_major, 16);
    const unsigned minor_number = file[1].toUInt(&ok_minor, 16);
    const unsigned long inode_number = file[2].toULong(&ok_inode);
    if (ok_major && ok_minor && ok_inode && major_number == fs_major && minor_number == fs_minor &&
        inode_number == inode) {
      bool ok_pid = false;
      const pid_t pid = fields[4].toInt(&ok_pid);
      if (ok_pid && pid > 0) return pid;
    }
  }
  return std::nullopt;
}

std::optional<LockHolder> HolderOf(const QString& device) {
  struct stat info {};
  if (stat(QFile::encodeName(device).constData(), &info) != 0) return std::nullopt;
  const auto pid = LockHolderPid(ReadProcFile(QStringLiteral("/proc/locks")), major(info.st_dev),
                                 minor(info.st_dev), info.st_ino);
  if (!pid) return std::nullopt;
  const QString name =
      QString::fromLocal8Bit(ReadProcFile(QStringLiteral("/proc/%1/comm").arg(*pid)).trimmed());
  return LockHolder{*pid, name};
}

PortState AccessState(const QString& device) {
  const QByteArray path = QFile::encodeName(device);
  struct stat info {};
  if (device.isEmpty() || stat(path.constData(), &info) != 0) return PortState::kAbsent;
  if (access(path.constData(), R_OK | W_OK) != 0) return PortState::kNoAccess;
  if (HolderOf(device)) return PortState::kBusy;
  return PortState::kPresent;
}

QString NoAccessAdvice(const QString& device, const DeviceOwnership& ownership) {
  const bool group_may_use = (ownership.mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  if (group_may_use && !ownership.group_is_root)
    return QStringLiteral(
               "Нет прав на %1: добавьте себя в группу %2 (sudo adduser $USER %2) и войдите в "
               "систему заново.")
        .arg(device, ownership.group);
  return QStringLiteral(
             "Нет прав на %1: устройство принадлежит пользователю %2 и группе %3, "
             "права %4.")
      .arg(device, ownership.user, ownership.group, PermissionText(ownership.mode));
}

QString NoAccessAdvice(const QString& device) {
  struct stat info {};
  if (stat(QFile::encodeName(device).constData(), &info) != 0)
    return QStringLiteral("Нет прав на %1.").arg(device);
  return NoAccessAdvice(
      device, {UserName(info.st_uid), GroupName(info.st_gid), info.st_gid == 0, info.st_mode});
}

QString BusyText(const std::optional<LockHolder>& holder) {
  if (!holder) return QStringLiteral("занят другой программой");
  if (holder->name.isEmpty()) return QStringLiteral("занят процессом %1").arg(holder->pid);
  return QStringLiteral("занят процессом %1 (%2)").arg(holder->pid).arg(holder->name);
}

}  // namespace platform::devices
