// Where the installed modems live in the registry: the modem class key of the operating-system
// family, and one instance key per modem named by its position in four decimal digits.
#pragma once

#include <QString>

namespace tuner {

// The instance key's value that the modem driver sends at every connection: the user init string.
inline const QString kUserInitValue = QStringLiteral("USERINIT");

// The class key for a platform text: the Windows 95 family key for exactly "Windows 95", the NT
// family key for anything else.
QString ModemClassKey(const QString& platform);

// "0000", "0001", … "0010": the instance subkey of list position `index`.
QString InstanceKeyName(int index);

// The absolute path stored as `path`: class key, backslash, instance name.
QString InstanceKeyPath(const QString& class_key, int index);

}  // namespace tuner
