// Ports the system itself uses: the console (/proc/consoles) and the lines a login runs on
// (utmp). The modem search leaves them alone unless the user names them: "AT" typed into a
// login prompt or a kernel console does no good.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::devices {

// Device paths ("/dev/ttyS0") of the consoles named in /proc/consoles text.
QStringList ConsoleDevices(const QByteArray& proc_consoles);

// The consoles of this machine and the lines of its logins (login prompts and sessions).
QStringList SystemPortDevices();

// Whether `device` (any path to it: a by-id link, say) is one of `system_devices`.
bool IsSystemPort(const QString& device, const QStringList& system_devices);

}  // namespace platform::devices
