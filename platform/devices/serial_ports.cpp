#include "platform/devices/serial_ports.h"

#include <libudev.h>

#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace platform::devices {
namespace {

struct UdevDeleter {
  void operator()(udev* u) const { udev_unref(u); }
  void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
  void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <class T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString Property(udev_device* device, const char* name) {
  return Text(udev_device_get_property_value(device, name));
}

// udev writes blanks in ID_VENDOR and ID_MODEL as underscores.
QString Readable(QString text) {
  return text.replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

QString Description(udev_device* device) {
  QString maker = Property(device, "ID_VENDOR_FROM_DATABASE");
  if (maker.isEmpty()) maker = Readable(Property(device, "ID_VENDOR"));
  QString product = Property(device, "ID_MODEL_FROM_DATABASE");
  if (product.isEmpty()) product = Readable(Property(device, "ID_MODEL"));
  const QString both = (maker + QLatin1Char(' ') + product).trimmed();
  return both.isEmpty() ? kGenericPortDescription : both;
}

// The 8250 driver makes ttyS0..ttyS<n> whatever the machine has; its "type" attribute is 0
// (PORT_UNKNOWN) where it found no UART.
bool HasHardware(udev_device* device, int builtin_index) {
  if (!udev_device_get_parent(device)) return false;  // consoles, ptmx: nothing on a bus
  if (builtin_index < 0) return true;
  const QString type = Text(udev_device_get_sysattr_value(device, "type")).trimmed();
  return !type.isEmpty() && type != QLatin1String("0");
}

int BuiltinIndex(const QString& sysname) {
  static const QRegularExpression builtin(QStringLiteral("^ttyS(\\d+)$"));
  const QRegularExpressionMatch match = builtin.match(sysname);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

QString StableName(const QString& device, const QStringList& links) {
  QStringList sorted = links;
  sorted.sort();
  for (const char* folder : {"/dev/serial/by-id/", "/dev/serial/by-path/"})
    for (const QString& link : sorted)
      if (link.startsWith(QLatin1String(folder))) return link;
  return device;
}

std::vector<SerialPort> EnumerateSerialPorts() {
  std::vector<SerialPort> ports;
  const UdevPtr<udev> context(udev_new());
  if (!context) return ports;
  const UdevPtr<udev_enumerate> listing(udev_enumerate_new(context.get()));
  if (!listing) return ports;
  udev_enumerate_add_match_subsystem(listing.get(), "tty");
  udev_enumerate_scan_devices(listing.get());

  for (udev_list_entry* entry = udev_enumerate_get_list_entry(listing.get()); entry;
       entry = udev_list_entry_get_next(entry)) {
    const UdevPtr<udev_device> device(
        udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    if (!device) continue;
    const QString node = Text(udev_device_get_devnode(device.get()));
    if (node.isEmpty()) continue;
    const int builtin_index = BuiltinIndex(Text(udev_device_get_sysname(device.get())));
    if (!HasHardware(device.get(), builtin_index)) continue;

    QStringList links;
    for (udev_list_entry* link = udev_device_get_devlinks_list_entry(device.get()); link;
         link = udev_list_entry_get_next(link))
      links << Text(udev_list_entry_get_name(link));
    // The same links as one property, which is what a fake device tree can give.
    for (const QString& link :
         Property(device.get(), "DEVLINKS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (!links.contains(link)) links << link;

    SerialPort port;
    port.device = node;
    port.stable_name = StableName(node, links);
    port.description = Description(device.get());
    port.builtin_index = builtin_index;
    port.names << port.stable_name;
    if (port.stable_name != node) port.names << node;
    for (const QString& link : links)
      if (!port.names.contains(link)) port.names << link;
    ports.push_back(port);
  }
  std::sort(ports.begin(), ports.end(),
            [](const SerialPort& a, const SerialPort& b) { return a.device < b.device; });
  return ports;
}

}  // namespace platform::devices
