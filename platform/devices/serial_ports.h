// The machine's serial ports, as udev knows them.
//
// A port is a tty device with hardware behind it: a built-in UART (ttyS<n> whose driver found a
// UART there; the kernel makes ttyS nodes for UARTs that may not exist), a USB adapter (ttyUSB,
// ttyACM) or any other tty that sits on a bus. Virtual consoles and pseudo-terminals are not
// ports. Listing sends nothing to any device.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::devices {

struct SerialPort {
  QString device;          // the node the kernel named, "/dev/ttyUSB0"
  QString stable_name;     // the /dev/serial/by-id link, else by-path, else `device`
  QString description;     // maker and product for people, or kGenericPortDescription
  int builtin_index = -1;  // n of a built-in ttyS<n>; -1 for every other port

  // Every name the port can be opened by: the stable name, the node and its other links.
  QStringList names;
};

inline const QString kGenericPortDescription = QStringLiteral("Последовательный порт");

// The ports udev lists now, sorted by device. Empty when udev cannot be asked (no /sys, say).
std::vector<SerialPort> EnumerateSerialPorts();

// The stable name among a device's links: the by-id link, else the by-path link, else `device`.
QString StableName(const QString& device, const QStringList& links);

}  // namespace platform::devices
