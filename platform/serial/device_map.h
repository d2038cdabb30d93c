// The COM map: which device each COM port number stands for. It is the registry key
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, kept the Windows way: each value's name is a
// device path and its data the port name ("COM3"). Tests and the demo map a port to a
// pseudo-terminal there; platform/devices keeps it current from the machine's ports. This is the
// one place that reads it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace platform::registry {
class HiveEdit;
}

namespace platform::serial {

inline const QString kComMapKey = QStringLiteral("\\HARDWARE\\DEVICEMAP\\SERIALCOMM");

struct ComMapEntry {
  QString device;  // the value's name: the path the port is opened by
  int com = 0;
};

// n of a value's data "COM<n>" (any case, n from 1 to 9999); nullopt for anything else.
std::optional<int> ComNumber(const QString& data);

// The entries whose data is "COM<n>", in file order; values of another type or other data are
// passed over. Empty when the key or the hive is missing or may not be read. Throws
// platform::Error only for a hive that cannot be parsed.
std::vector<ComMapEntry> ReadComMap();
// The same, as an edit of the hive sees it (registry::EditHive).
std::vector<ComMapEntry> ReadComMap(const registry::HiveEdit& hive);

// The device of COM`com`: the first entry of the map that names it; where none does, or the key
// is missing, "/dev/ttyS<com-1>". For com <= 0 an empty path, which no open finds, so that
// opening reports an invalid port number. Throws platform::Error only for a hive that cannot be
// parsed.
QString DeviceForPort(int com);

}  // namespace platform::serial
