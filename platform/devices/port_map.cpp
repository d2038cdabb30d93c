#include "platform/devices/port_map.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "platform/devices/port_access.h"
#include "platform/error.h"
#include "platform/registry/registry.h"

namespace platform::devices {
namespace {

using registry::Access;
using registry::Key;

const QString kMapKey = QStringLiteral("\\HARDWARE\\DEVICEMAP\\SERIALCOMM");

std::optional<int> ComNumber(const QString& text) {
  static const QRegularExpression com(QStringLiteral("^COM([1-9]\\d{0,3})$"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = com.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt();
}

bool NamesDevice(const SerialPort& port, const QString& device) {
  return port.names.contains(device);
}

const SerialPort* PortOf(const PortMapEntry& entry, const std::vector<SerialPort>& ports) {
  for (const SerialPort& port : ports)
    if (NamesDevice(port, entry.device)) return &port;
  return nullptr;
}

}  // namespace

std::vector<PortMapEntry> ReadPortMap() {
  std::vector<PortMapEntry> map;
  const auto key = Key::Open(kMapKey, Access::kRead);
  if (!key) return map;
  for (const QString& device : key->ValueNames()) {
    std::optional<QString> data;
    try {
      data = key->ReadString(device);
    } catch (const Error&) {
      continue;  // a value of another type maps no port
    }
    if (const auto com = data ? ComNumber(*data) : std::nullopt) map.push_back({device, *com});
  }
  return map;
}

std::optional<PortMapEntry> EntryOf(const SerialPort& port, const std::vector<PortMapEntry>& map) {
  for (const PortMapEntry& entry : map)
    if (NamesDevice(port, entry.device)) return entry;
  return std::nullopt;
}

std::vector<PortMapEntry> EntriesToAdd(const std::vector<PortMapEntry>& map,
                                       const std::vector<SerialPort>& ports) {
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
    int com = port->builtin_index + 1;
    if (com < 1 || com > kMaxCom || taken.count(com)) {
      com = 0;
      for (int n = 1; n <= kMaxCom && !com; ++n)
        if (!taken.count(n)) com = n;
    }
    if (!com) continue;
    taken.insert(com);
    added.push_back({port->stable_name, com});
  }
  return added;
}

MapUpdate UpdatePortMap(const std::vector<SerialPort>& ports) {
  MapUpdate update;
  const std::vector<PortMapEntry> map = ReadPortMap();
  update.added = EntriesToAdd(map, ports);
  std::vector<PortMapEntry> after = map;
  after.insert(after.end(), update.added.begin(), update.added.end());
  for (const SerialPort& port : ports)
    if (!EntryOf(port, after)) update.unnumbered.push_back(port);
  if (update.added.empty()) return update;

  auto key = Key::Open(kMapKey, Access::kFull, true);
  if (!key) {
    update.saved = false;
    update.added.clear();
    return update;
  }
  std::vector<PortMapEntry> written;
  for (const PortMapEntry& entry : update.added) {
    try {
      key->WriteString(entry.device, QStringLiteral("COM%1").arg(entry.com));
      written.push_back(entry);
    } catch (const Error&) {
      update.saved = false;  // each entry stands on its own: the ones written are kept
    }
  }
  update.added = written;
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
    if (const SerialPort* port = PortOf(entry, ports)) {
      line.device = port->device;
      line.description = port->description;
      // udev lists it, so it is here even where its node cannot be seen (a test's fake tree).
      line.state = AccessState(port->device);
      if (line.state == PortState::kAbsent) line.state = PortState::kPresent;
    } else {
      line.state = AccessState(entry.device);
    }
    lines.push_back(line);
  }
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
  }
  return {};
}

}  // namespace platform::devices
