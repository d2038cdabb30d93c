// What the selection dialog tells about each of its COM lines: the device behind the number and
// its description, or that no device is there.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/devices/port_map.h"

namespace tuner {

// The tool tips of COM1 to COM18 from the port map's lines (platform/devices/port_map.h). A
// number the map does not name stands for /dev/ttyS<n-1>, as the port layer opens it, which is
// there only when it is among `ports` (the kernel makes ttyS nodes without a UART behind them).
QStringList PortToolTips(const std::vector<platform::devices::PortLine>& lines,
                         const std::vector<platform::devices::SerialPort>& ports);

// PortToolTips() of `ports` (a scan of the machine's ports) and the port map as it is now.
QStringList CurrentPortToolTips(const std::vector<platform::devices::SerialPort>& ports);

}  // namespace tuner
