#include "platform/serial/device_map.h"

#include "platform/error.h"
#include "platform/registry/registry.h"

namespace platform::serial {

QString DeviceForPort(int com) {
  if (com <= 0) return {};
  const QString port_name = QStringLiteral("COM%1").arg(com);
  if (const auto map = registry::Key::Open(QStringLiteral("\\HARDWARE\\DEVICEMAP\\SERIALCOMM"),
                                           registry::Access::kRead)) {
    for (const QString& device : map->ValueNames()) {
      std::optional<QString> data;
      try {
        data = map->ReadString(device);
      } catch (const Error&) {
        continue;  // a value of another type maps no port
      }
      if (data && data->compare(port_name, Qt::CaseInsensitive) == 0) return device;
    }
  }
  return QStringLiteral("/dev/ttyS%1").arg(com - 1);
}

}  // namespace platform::serial
