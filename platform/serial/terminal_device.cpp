#include "platform/serial/terminal_device.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace platform::serial {
namespace {

// The kernel's numbers: the slaves of Unix98 pseudo-terminals take majors 136 to 143, and major 5
// holds /dev/tty (0), /dev/console (1) and /dev/ptmx (2).
constexpr unsigned kFirstPtySlaveMajor = 136;
constexpr unsigned kLastPtySlaveMajor = 143;
constexpr unsigned kTtyAliasMajor = 5;
constexpr unsigned kLastTtyAliasMinor = 2;

// The class sysfs files the character device under: "tty" for a terminal.
QByteArray SysfsClass(dev_t device) {
  const QByteArray link = "/sys/dev/char/" + QByteArray::number(major(device)) + ':' +
                          QByteArray::number(minor(device)) + "/subsystem";
  char target[256];
  const ssize_t n = ::readlink(link.constData(), target, sizeof target);
  if (n <= 0) return {};
  const QByteArray path(target, n);
  return path.mid(path.lastIndexOf('/') + 1);
}

// Whether the character device `device` is a serial terminal, as the header says.
bool IsSerialTerminal(dev_t device) {
  const unsigned number = major(device);
  if (number >= kFirstPtySlaveMajor && number <= kLastPtySlaveMajor) return true;
  if (number == kTtyAliasMajor && minor(device) <= kLastTtyAliasMinor) return false;
  return SysfsClass(device) == "tty";
}

}  // namespace

TerminalCheck CheckTerminal(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {errno, false, 0};
  return {0, S_ISCHR(st.st_mode) && IsSerialTerminal(st.st_rdev), st.st_rdev};
}

}  // namespace platform::serial
