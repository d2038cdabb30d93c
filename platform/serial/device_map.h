// Which device a COM port number stands for. The map is the registry key
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, kept the Windows way: each value's name is a
// device path and its data the port name ("COM3"). Tests and the demo map a port to a
// pseudo-terminal there.
#pragma once

#include <QString>

namespace platform::serial {

// The device of COM`com`: the name of the first value under the map key whose data equals
// "COM<com>" (case-insensitively); where none does, or the key is missing, "/dev/ttyS<com-1>".
// For com <= 0 an empty path, which no open finds, so that opening reports an invalid port
// number. Values that are not strings are passed over. Throws platform::Error only for a hive
// that cannot be parsed.
QString DeviceForPort(int com);

}  // namespace platform::serial
