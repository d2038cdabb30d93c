// The device that a program of the user's other than ours (a dialer, Wine) should open for a COM
// port: a name that still means the same adapter after unplugging and a restart, as the COM map
// itself keeps ports. The kernel numbers ttyUSB and ttyACM nodes in the order adapters arrive, so
// a configuration written with such a node may open another device tomorrow; it is never given.
#pragma once

#include <QString>
#include <vector>

#include "platform/devices/port_map.h"
#include "platform/devices/serial_ports.h"

namespace platform::devices {

// The stable device of COM`com`: the first map entry that names the port; where udev lists its
// device, that port's stable name (its by-id link, else its by-path link); otherwise the entry's
// path as written (a pseudo-terminal, a link made by hand, an adapter unplugged now). Throws
// platform::Error with a Russian message when no port is chosen (com <= 0), when the map names no
// device for it, and when the only name there is a node numbered by arrival.
QString StableDeviceOf(int com, const std::vector<PortMapEntry>& map,
                       const std::vector<SerialPort>& ports);

// The same with the map as the hive holds it now and the ports `scan` lists. Writes nothing.
QString StableDeviceOf(int com, const PortScan& scan = EnumerateSerialPorts);

// A node the kernel numbers in arrival order: /dev/ttyUSB<n>, /dev/ttyACM<n>.
bool IsArrivalOrderNode(const QString& device);

}  // namespace platform::devices
