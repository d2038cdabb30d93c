// The COM numbers of the machine's ports: HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, kept
// as Windows keeps it (value name = device path, data = "COM<n>"), and kept current from the
// ports udev lists.
//
// A port is entered under its stable name, so its number survives unplugging and the kernel
// handing out ttyUSB numbers in arrival order. Entries are never removed or changed: one a person
// wrote (a pseudo-terminal, say) stays as written, and one whose device is gone stays too, as the
// adapter may come back; it is shown absent.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/devices/serial_ports.h"

namespace platform::devices {

inline constexpr int kMaxCom = 18;

struct PortMapEntry {
  QString device;  // the value's name: the path the port is opened by
  int com = 0;
};

// The entries whose data is "COM<n>" (any case, n >= 1), in file order; other values are passed
// over. Empty when the key or the hive is missing. Throws platform::Error for a hive that cannot
// be parsed.
std::vector<PortMapEntry> ReadPortMap();

// The map entry of `port`: one whose device is any of the port's names; nullopt when none is.
std::optional<PortMapEntry> EntryOf(const SerialPort& port, const std::vector<PortMapEntry>& map);

// The entries to add so that every port of `ports` has a number: a built-in ttyS<n> takes
// COM<n+1> when that is free, every other port the lowest free number from 1 to kMaxCom, in the
// order of `ports` (built-in ports first). A port already in `map` gets nothing; one for which no
// number is free gets nothing either.
std::vector<PortMapEntry> EntriesToAdd(const std::vector<PortMapEntry>& map,
                                       const std::vector<SerialPort>& ports);

struct MapUpdate {
  std::vector<PortMapEntry> added;
  std::vector<SerialPort> unnumbered;  // no free number was left for them
  bool saved = true;                   // false when the hive could not be written
};

// Adds EntriesToAdd() to the hive. Throws platform::Error for a hive that cannot be parsed.
MapUpdate UpdatePortMap(const std::vector<SerialPort>& ports);

enum class PortState {
  kPresent,   // the device is here and may be opened
  kAbsent,    // no device behind the entry (an adapter unplugged)
  kBusy,      // another program holds it locked
  kNoAccess,  // this user may not open it
};

struct PortLine {
  int com = 0;
  QString device;       // the node udev names for it, else the path the map names
  QString stable_name;  // the path the map names, the port's stable name where udev lists it
  QString description;  // the udev port's description; empty for a port udev does not list
  PortState state = PortState::kPresent;
};

// One line per map entry, by COM number, with what is known of its device. Opens nothing.
std::vector<PortLine> ListPorts(const std::vector<PortMapEntry>& map,
                                const std::vector<SerialPort>& ports);

// The word for a state, for people ("нет устройства", ...); empty for kPresent.
QString StateWord(PortState state);

}  // namespace platform::devices
