// The operating-system platform text that the modem selection dialog uses to choose the modem
// class key. On Linux there is no such family; VYRO_PLATFORM supplies it (default "Windows NT").
#pragma once

#include <QString>

namespace platform::sysinfo {

QString PlatformText();

}  // namespace platform::sysinfo
