/*
 * Turns a COM number into a device path that can be stored in another program's configuration. The
 * number leads to a map entry, the entry to a listed port if there is one, and the resulting name
 * is refused if it is numbered by arrival.
 */
#include "platform/devices/stable_device.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/error.h"

namespace platform::devices {

bool IsArrivalOrderNode(const QString& device) {
  static const QRegularExpression numbered(QStringLiteral("^/dev/tty(USB|ACM)\\d+$"));
  return numbered.match(device).hasMatch();
}

QString StableDeviceOf(int com, const std::vector<PortMapEntry>& map,
                       const std::vector<SerialPort>& ports) {
  if (com <= 0) throw Error(QStringLiteral("Порт модема не выбран: выберите его в окне «Модем»"));
  const auto entry =
      std::find_if(map.begin(), map.end(), [&](const PortMapEntry& e) { return e.com == com; });
  if (entry == map.end())
    throw Error(QStringLiteral("У порта COM%1 нет устройства в карте портов: подключите модем и "
                               "выберите его порт в окне «Модем» (карту показывает "
                               "dial --list-ports)")
                    .arg(com));
  const SerialPort* port = PortOf(*entry, ports);
  const QString device = port ? port->stable_name : entry->device;
  // Tested on the final name, not on the entry: an entry for /dev/ttyUSB0 passes when its port has
  // a by-id link, and throws when the port is unlisted or has no stable link.
  if (IsArrivalOrderNode(device))
    throw Error(QStringLiteral("У порта COM%1 нет постоянного имени устройства: номер %2 ядро "
                               "выдаёт в порядке подключения, и после переподключения под ним "
                               "может оказаться другое устройство")
                    .arg(com)
                    .arg(device));
  return device;
}

QString StableDeviceOf(int com, const PortScan& scan) {
  return StableDeviceOf(com, ReadPortMap(), scan());
}

}  // namespace platform::devices
