/*
 * Reads the platform text from the environment on each call; an empty variable counts as unset.
 */
#include "platform/sysinfo/sysinfo.h"

#include <QtGlobal>

namespace platform::sysinfo {

QString PlatformText() {
  const QString text = qEnvironmentVariable("VYRO_PLATFORM");
  return text.isEmpty() ? QStringLiteral("Windows NT") : text;
}

}  // namespace platform::sysinfo
