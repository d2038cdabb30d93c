/*
 * Turns the registry's COM map into device paths: both readers pass value names and a read
 * function to one shared filter, and the port lookup searches its result afresh at each call.
 */
#include "platform/serial/device_map.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>

#include "platform/error.h"
#include "platform/registry/registry.h"

namespace platform::serial {
namespace {

using ReadValue = std::function<std::optional<QString>(const QString& name)>;

std::vector<ComMapEntry> Entries(const QStringList& names, const ReadValue& read) {
  std::vector<ComMapEntry> map;
  for (const QString& device : names) {
    std::optional<QString> data;
    try {
      data = read(device);
    } catch (const Error&) {
      continue;  // a value of another type maps no port
    }
    // No data means the value went away after the names were listed.
    if (const auto com = data ? ComNumber(*data) : std::nullopt) map.push_back({device, *com});
  }
  return map;
}

}  // namespace

std::optional<int> ComNumber(const QString& data) {
  // The first digit excludes COM0 and COM03; four digits at most keep toInt from overflowing.
  static const QRegularExpression com(QStringLiteral("^COM([1-9]\\d{0,3})$"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = com.match(data);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt();
}

std::vector<ComMapEntry> ReadComMap() {
  const auto key = registry::Key::Open(kComMapKey, registry::Access::kRead);
  if (!key) return {};
  // Each read consults the hive file again, so names and data may come from different states of
  // it.
  return Entries(key->ValueNames(), [&](const QString& name) { return key->ReadString(name); });
}

std::vector<ComMapEntry> ReadComMap(const registry::HiveEdit& hive) {
  // Sees the edit's changes before they are saved.
  return Entries(hive.ValueNames(kComMapKey),
                 [&](const QString& name) { return hive.ReadString(kComMapKey, name); });
}

QString DeviceForPort(int com) {
  if (com <= 0) return {};
  for (const ComMapEntry& entry : ReadComMap())
    if (entry.com == com) return entry.device;
  // COM counts from 1, ttyS from 0: COM3 gives /dev/ttyS2.
  return QStringLiteral("/dev/ttyS%1").arg(com - 1);
}

}  // namespace platform::serial
