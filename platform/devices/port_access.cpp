/*
 * Sorts a device path into one of the port states and words the reasons a port can't be used for
 * the user. AccessState runs its checks from the most basic to the most specific, and the first
 * one that fails decides the state. ListedPortState softens that answer for ports already known to
 * exist. The advice functions work from owner, group and mode, looked up by stat in the
 * one-argument form, while BusyText words a lock holder that the caller has already found.
 */
#include "platform/devices/port_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <vector>

#include "platform/devices/port_map.h"
#include "platform/serial/terminal_device.h"

namespace platform::devices {
namespace {

// Buffers double from 1024 bytes up to this size. If a lookup still reports ERANGE here, the loop
// ends and NameOf falls back to the number.
constexpr size_t kMaxLookupBuffer = 1 << 20;

// "rw-rw----", as ls shows the permission bits.
QString PermissionText(mode_t mode) {
  QString text;
  const char* letters = "rwxrwxrwx";
  // The mask moves right from owner read (0400) to others' execute (0001), so the file type bits
  // of st_mode never show. Mode 0660 gives "rw-rw----".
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
  // A lookup that succeeds with a null `found` means that the id has no entry. The name points
  // into `buffer`, so it is copied out before the buffer goes.
  if (error == 0 && found) return QString::fromLocal8Bit(found->*name);
  return QString::number(id);
}

QString UserName(uid_t uid) { return NameOf<passwd>(uid, getpwuid_r, &passwd::pw_name); }

QString GroupName(gid_t gid) { return NameOf<group>(gid, getgrgid_r, &group::gr_name); }

}  // namespace

PortState AccessState(const QString& device) {
  if (device.isEmpty()) return PortState::kAbsent;
  const serial::TerminalCheck checked = serial::CheckTerminal(device);
  if (checked.error != 0) return PortState::kAbsent;
  if (!checked.terminal) return PortState::kNotPort;
  const QByteArray path = QFile::encodeName(device);
  // access() judges by the real user id, not the effective one. Both rights are needed, and a
  // device that lacks them is reported as kNoAccess even if it is also locked.
  if (access(path.constData(), R_OK | W_OK) != 0) return PortState::kNoAccess;
  if (posix::HolderOf(device)) return PortState::kBusy;
  return PortState::kPresent;
}

PortState ListedPortState(const QString& device) {
  const PortState state = AccessState(device);
  return state == PortState::kAbsent || state == PortState::kNotPort ? PortState::kPresent : state;
}

QString NoAccessAdvice(const QString& device, const DeviceOwnership& ownership) {
  // Both bits must be set: with mode 0620 the group can only write, so joining it would not help.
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

QString BusyText(const std::optional<posix::LockHolder>& holder) {
  if (!holder) return QStringLiteral("занят другой программой");
  if (holder->name.isEmpty()) return QStringLiteral("занят процессом %1").arg(holder->pid);
  // The pid is filled in first, since a process name containing "%1" would otherwise receive it.
  return QStringLiteral("занят процессом %1 (%2)").arg(holder->pid).arg(holder->name);
}

}  // namespace platform::devices
