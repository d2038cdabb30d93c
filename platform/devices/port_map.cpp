/*
 * Gives ports their COM numbers and joins the stored map with the ports found on the machine. A
 * port and an entry belong together when the entry's device is one of the port's names, and PortOf
 * and EntryOf search that relation from either side. EntriesToAdd only computes numbers, so it
 * serves both as a preview in MapWithNewPorts and as the decision in UpdatePortMap, which alone
 * writes to the hive. ListPorts then turns entries into sorted lines with their current state.
 */
#include "platform/devices/port_map.h"

#include <algorithm>
#include <set>

#include "platform/devices/port_access.h"
#include "platform/registry/hive.h"
#include "platform/registry/registry.h"

namespace platform::devices {
namespace {

bool NamesDevice(const SerialPort& port, const QString& device) {
  return std::any_of(port.names.begin(), port.names.end(),
                     [&](const QString& name) { return registry::SameName(name, device); });
}

std::vector<SerialPort> Unnumbered(const std::vector<PortMapEntry>& map,
                                   const std::vector<SerialPort>& ports) {
  std::vector<SerialPort> unnumbered;
  for (const SerialPort& port : ports)
    if (!EntryOf(port, map)) unnumbered.push_back(port);
  return unnumbered;
}

}  // namespace

std::vector<PortMapEntry> ReadPortMap() { return serial::ReadComMap(); }

// The pointer leads into `ports`, so it holds only while that vector lives and is not changed.
const SerialPort* PortOf(const PortMapEntry& entry, const std::vector<SerialPort>& ports) {
  for (const SerialPort& port : ports)
    if (NamesDevice(port, entry.device)) return &port;
  return nullptr;
}

std::optional<PortMapEntry> EntryOf(const SerialPort& port, const std::vector<PortMapEntry>& map) {
  for (const PortMapEntry& entry : map)
    if (NamesDevice(port, entry.device)) return entry;
  return std::nullopt;
}

std::vector<PortMapEntry> EntriesToAdd(const std::vector<PortMapEntry>& map,
                                       const std::vector<SerialPort>& ports) {
  // Numbers of entries whose device is absent count as taken too: with COM1 in use and COM2
  // unplugged, a new adapter gets COM3.
  std::set<int> taken;
  for (const PortMapEntry& entry : map) taken.insert(entry.com);
  std::vector<const SerialPort*> waiting;
  for (const SerialPort& port : ports)
    if (!EntryOf(port, map)) waiting.push_back(&port);
  // Built-in ports choose first, so that an adapter never takes the number a UART is known by.
  std::stable_partition(waiting.begin(), waiting.end(),
                        [](const SerialPort* port) { return port->builtin_index >= 0; });

  std::vector<PortMapEntry> added;
  for (const SerialPort* port : waiting) {
    // ttyS0 asks for COM1. An adapter has index -1, which gives 0 and so goes straight to the
    // search below, as does ttyS18, whose 19 is above kMaxCom.
    int com = port->builtin_index + 1;
    if (com < 1 || com > kMaxCom || taken.count(com)) {
      com = 0;
      // The search stops at the first free number, because `com` is then no longer zero. If it
      // stays zero, every number is taken.
      for (int n = 1; n <= kMaxCom && !com; ++n)
        if (!taken.count(n)) com = n;
    }
    if (!com) continue;
    // Marked at once, so that the next waiting port can't be given the same number.
    taken.insert(com);
    added.push_back({port->stable_name, com});
  }
  return added;
}

std::vector<PortMapEntry> MapWithNewPorts(const std::vector<PortMapEntry>& map,
                                          const std::vector<SerialPort>& ports) {
  std::vector<PortMapEntry> after = map;
  const std::vector<PortMapEntry> added = EntriesToAdd(map, ports);
  after.insert(after.end(), added.begin(), added.end());
  return after;
}

MapUpdate UpdatePortMap(const std::vector<SerialPort>& ports) {
  MapUpdate update;
  // Most starts find every port numbered already: a look without the lock settles that.
  std::vector<PortMapEntry> map = ReadPortMap();
  // Nothing to add does not mean that every port has a number: with all numbers taken the list is
  // empty as well, so the ports left over are still reported.
  if (EntriesToAdd(map, ports).empty()) {
    update.unnumbered = Unnumbered(map, ports);
    return update;
  }
  // Chosen again from the map as it is under the lock: another start may have numbered ports
  // since the look above.
  const registry::EditOutcome outcome = registry::EditHive([&](registry::HiveEdit& hive) {
    // Replaces the map read earlier, so that the choice below and the final Unnumbered call rest
    // on what the lock protects.
    map = serial::ReadComMap(hive);
    update.added = EntriesToAdd(map, ports);
    for (const PortMapEntry& entry : update.added)
      hive.WriteString(serial::kComMapKey, entry.device, QStringLiteral("COM%1").arg(entry.com));
  });
  if (outcome == registry::EditOutcome::kNotWritable ||
      outcome == registry::EditOutcome::kSaveFailed) {
    update.saved = false;
    // Nothing was stored, so these entries are not merged into `map`, and their ports come out as
    // unnumbered below.
    update.added.clear();
  } else {
    map.insert(map.end(), update.added.begin(), update.added.end());
  }
  update.unnumbered = Unnumbered(map, ports);
  return update;
}

std::vector<PortLine> ListPorts(const std::vector<PortMapEntry>& map,
                                const std::vector<SerialPort>& ports) {
  std::vector<PortLine> lines;
  for (const PortMapEntry& entry : map) {
    PortLine line;
    line.com = entry.com;
    line.device = entry.device;
    line.stable_name = entry.device;
    // A port that udev lists is shown by its kernel node, while stable_name keeps the path as the
    // map has it. Without a match both stay the entry's path, and the state comes from the
    // stricter AccessState.
    if (const SerialPort* port = PortOf(entry, ports)) {
      line.device = port->device;
      line.description = port->description;
      line.state = ListedPortState(port->device);
    } else {
      line.state = AccessState(entry.device);
    }
    lines.push_back(line);
  }
  // Entries that share a COM number keep their map order, so the first of them, which
  // StableDeviceOf would choose, is also listed first.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const PortLine& a, const PortLine& b) { return a.com < b.com; });
  return lines;
}

QString StateWord(PortState state) {
  switch (state) {
    case PortState::kPresent:
      return {};
    case PortState::kAbsent:
      return QStringLiteral("нет устройства");
    case PortState::kBusy:
      return QStringLiteral("занят");
    case PortState::kNoAccess:
      return QStringLiteral("нет прав");
    case PortState::kNotPort:
      return QStringLiteral("не последовательный порт");
  }
  return {};
}

}  // namespace platform::devices
