#include "platform/devices/serial_ports.h"

#include <dirent.h>
#include <libudev.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <memory>

namespace platform::devices {
namespace {

struct UdevDeleter {
  void operator()(udev* u) const { udev_unref(u); }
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

// The terminals that are never ports: the virtual consoles (a machine has 64 of them), the console
// and the controlling terminal, the pseudo-terminal multiplexer and the old BSD pseudo-terminal
// pairs. Told by name, so that no device object is built for them.
bool IsVirtualTerminalName(const QByteArray& name) {
  static const QRegularExpression virtual_terminal(
      QStringLiteral("^(tty\\d*|console|ptmx|(pty|tty)[a-ep-z][0-9a-f])$"));
  return virtual_terminal.match(QString::fromLatin1(name)).hasMatch();
}

// The device folders of the tty class that may be ports. Building a device object reads several
// files of the device; for the 70 or so terminals of an ordinary machine that cost tens of
// milliseconds at every start, so the virtual ones are passed over by their name or by their
// home under devices/virtual (nothing on a bus) before any object is built.
QStringList TtySyspaths() {
  static const QByteArray kClass = "/sys/class/tty";
  QStringList syspaths;
  DIR* folder = ::opendir(kClass.constData());
  if (!folder) return syspaths;
  while (const dirent* entry = ::readdir(folder)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith('.') || IsVirtualTerminalName(name)) continue;
    char target[PATH_MAX];
    const QByteArray link = kClass + '/' + name;
    const ssize_t size = ::readlink(link.constData(), target, sizeof target - 1);
    if (size <= 0) continue;
    const QByteArray home(target, size);
    if (home.contains("/devices/virtual/")) continue;
    syspaths << QDir::cleanPath(QFile::decodeName(kClass + '/' + home));
  }
  ::closedir(folder);
  return syspaths;
}

// The device's links: udev's list, and the same as one property, which is what a fake device
// tree can give.
QStringList Links(udev_device* device) {
  QStringList links;
  for (udev_list_entry* link = udev_device_get_devlinks_list_entry(device); link;
       link = udev_list_entry_get_next(link))
    links << Text(udev_list_entry_get_name(link));
  for (const QString& link :
       Property(device, "DEVLINKS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (!links.contains(link)) links << link;
  return links;
}

// A link that names more than one port names none of them. A by-id name is made of the adapter's
// maker, product and serial number: two adapters without a serial number share it (udev points
// the link at whichever came last), and two that differ only in case are one value name in the
// port map. Such ports are known by their by-path names instead.
void DropSharedNames(std::vector<SerialPort>& ports) {
  QHash<QString, int> users;
  for (const SerialPort& port : ports) {
    QSet<QString> own;
    for (const QString& link : port.names) own.insert(link.toCaseFolded());
    for (const QString& link : own) ++users[link];
  }
  for (SerialPort& port : ports)
    port.names.removeIf([&](const QString& link) { return users.value(link.toCaseFolded()) > 1; });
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
  for (const QString& syspath : TtySyspaths()) {
    const UdevPtr<udev_device> device(
        udev_device_new_from_syspath(context.get(), QFile::encodeName(syspath).constData()));
    if (!device) continue;  // gone since the folder was read
    const QString node = Text(udev_device_get_devnode(device.get()));
    if (node.isEmpty()) continue;
    const int builtin_index = BuiltinIndex(Text(udev_device_get_sysname(device.get())));
    if (!HasHardware(device.get(), builtin_index)) continue;

    SerialPort port;
    port.device = node;
    port.description = Description(device.get());
    port.builtin_index = builtin_index;
    port.names = Links(device.get());
    ports.push_back(port);
  }
  DropSharedNames(ports);
  for (SerialPort& port : ports) {
    port.stable_name = StableName(port.device, port.names);
    QStringList names = {port.stable_name};
    if (port.stable_name != port.device) names << port.device;
    for (const QString& link : port.names)
      if (!names.contains(link)) names << link;
    port.names = names;
  }
  std::sort(ports.begin(), ports.end(),
            [](const SerialPort& a, const SerialPort& b) { return a.device < b.device; });
  return ports;
}

}  // namespace platform::devices
