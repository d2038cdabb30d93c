// The COM numbers of the machine's ports: HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, kept
// as Windows keeps it (value name = device path, data = "COM<n>"), and kept current from the
// ports udev lists.
//
// A port is entered under its stable name, so its number survives unplugging and the kernel
// handing out ttyUSB numbers in arrival order. Entries are never removed or changed: one a person
// wrote (a pseudo-terminal, say) stays as written, and one whose device is gone stays too, as the
// adapter may come back; it is shown absent. Device names compare as the hive compares value
// names, without regard to case: two names that differ only in case are one value there.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/devices/serial_ports.h"
#include "platform/serial/device_map.h"

namespace platform::devices {

inline constexpr int kMaxCom = 18;

using PortMapEntry = serial::ComMapEntry;

// The map as the hive holds it now (serial::ReadComMap).
std::vector<PortMapEntry> ReadPortMap();

// The port of `ports` that the entry's device is one of the names of; nullptr when none is (a
// pseudo-terminal, an adapter unplugged).
const SerialPort* PortOf(const PortMapEntry& entry, const std::vector<SerialPort>& ports);

// The map entry of `port`: one whose device is any of the port's names; nullopt when none is.
std::optional<PortMapEntry> EntryOf(const SerialPort& port, const std::vector<PortMapEntry>& map);

// The entries to add so that every port of `ports` has a number: a built-in ttyS<n> takes
// COM<n+1> when that is free, every other port the lowest free number from 1 to kMaxCom, in the
// order of `ports` (built-in ports first). A port already in `map` gets nothing; one for which no
// number is free gets nothing either.
std::vector<PortMapEntry> EntriesToAdd(const std::vector<PortMapEntry>& map,
                                       const std::vector<SerialPort>& ports);

// `map` with EntriesToAdd() after it: the numbers the ports would have once the map is updated.
std::vector<PortMapEntry> MapWithNewPorts(const std::vector<PortMapEntry>& map,
                                          const std::vector<SerialPort>& ports);

struct MapUpdate {
  std::vector<PortMapEntry> added;
  std::vector<SerialPort> unnumbered;  // no free number was left for them
  bool saved = true;                   // false when the hive could not be written
};

// Adds EntriesToAdd() to the hive: the map is read, the numbers chosen and written in one hold of
// the writers' lock and one save, so that programs started at the same moment never give one
// number to two devices. All or nothing: when the hive cannot be written, nothing is added. A map
// that needs nothing new is not written, nor is the lock taken. Throws platform::Error for a hive
// that cannot be parsed, which is never written.
MapUpdate UpdatePortMap(const std::vector<SerialPort>& ports);

enum class PortState {
  kPresent,   // the device is here and may be opened
  kAbsent,    // no device behind the entry (an adapter unplugged)
  kBusy,      // another program holds it locked
  kNoAccess,  // this user may not open it
  kNotPort,   // a file, FIFO or device that is no serial terminal: it is never opened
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
