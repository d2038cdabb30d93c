/*
 * Collects the terminals the system itself is using, as kernel consoles or for logins, and tells
 * whether a given device is among them. SystemPortDevices builds the list once, and IsSystemPort
 * can then be asked about many devices without reading the sources again.
 */
#include "platform/devices/system_ports.h"

#include <utmpx.h>

#include <cstring>

#include <QFile>
#include <QFileInfo>

namespace platform::devices {
namespace {

// canonicalFilePath() is empty for a path that does not exist, and two missing devices would then
// compare equal. Keeping the path as given prevents that.
QString Canonical(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

QStringList LoginDevices() {
  QStringList devices;
  // Rewinds the login records, whose read position is shared by the whole process, so that a
  // repeated call starts from the first one.
  setutxent();
  while (const utmpx* entry = getutxent()) {
    if (entry->ut_type != LOGIN_PROCESS && entry->ut_type != USER_PROCESS) continue;
    // ut_line is a fixed field, not always terminated.
    const QString line = QString::fromLocal8Bit(
        QByteArray(entry->ut_line, qsizetype(strnlen(entry->ut_line, sizeof entry->ut_line))));
    if (!line.isEmpty())
      devices << (line.startsWith(QLatin1Char('/')) ? line : QStringLiteral("/dev/") + line);
  }
  endutxent();
  return devices;
}

}  // namespace

QStringList ConsoleDevices(const QByteArray& proc_consoles) {
  // "ttyS0                -W- (EC p a)    4:64": the name comes first.
  QStringList devices;
  for (const QByteArray& line : proc_consoles.split('\n')) {
    const QByteArray name = line.simplified().split(' ').value(0);
    // The text after the last line end is an empty piece and is dropped here.
    if (!name.isEmpty()) devices << QStringLiteral("/dev/") + QString::fromLocal8Bit(name);
  }
  return devices;
}

QStringList SystemPortDevices() {
  QFile consoles(QStringLiteral("/proc/consoles"));
  QStringList devices;
  if (consoles.open(QIODevice::ReadOnly)) devices = ConsoleDevices(consoles.readAll());
  devices << LoginDevices();
  return devices;
}

bool IsSystemPort(const QString& device, const QStringList& system_devices) {
  const QString canonical = Canonical(device);
  for (const QString& system : system_devices)
    if (system == device || Canonical(system) == canonical) return true;
  return false;
}

}  // namespace platform::devices
