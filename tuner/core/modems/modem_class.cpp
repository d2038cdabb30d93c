/*
 * Builds the registry paths of modem instances by joining a platform's class key and a zero-padded
 * index.
 */
#include "tuner/core/modems/modem_class.h"

namespace tuner {

QString ModemClassKey(const QString& platform) {
  if (platform == QLatin1String("Windows 95"))
    return QStringLiteral("\\System\\CurrentControlSet\\Services\\Class\\Modem");
  return QStringLiteral(
      "\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96D-E325-11CE-BFC1-08002BE10318}");
}

QString InstanceKeyName(int index) {
  // Four is a minimum width: 7 gives "0007", while 12345 keeps its five digits.
  return QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0'));
}

QString InstanceKeyPath(const QString& class_key, int index) {
  return class_key + QLatin1Char('\\') + InstanceKeyName(index);
}

}  // namespace tuner
