// The machine's serial ports, as udev knows them.
//
// A port is a tty device with hardware behind it: a built-in UART (ttyS<n> whose driver found a
// UART there; the kernel makes ttyS nodes for UARTs that may not exist), a USB adapter (ttyUSB,
// ttyACM) or any other tty that sits on a bus. Virtual consoles and pseudo-terminals are not
// ports. Listing sends nothing to any device.
//
// A port's stable name is its /dev/serial/by-id link where that link is its own: a by-id name
// that another port present shares (two adapters without a serial number), even only in case,
// identifies neither, and the by-path link serves instead.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::devices {

struct SerialPort {
  QString device;          // the node the kernel named, "/dev/ttyUSB0"
  QString stable_name;     // its own by-id link, else its by-path link, else `device`
  QString description;     // maker and product for people, or kGenericPortDescription
  int builtin_index = -1;  // n of a built-in ttyS<n>; -1 for every other port

  // Every name the port can be opened by that is its own: the stable name, the node and its
  // other links, less those that another port shares.
  QStringList names;
};

inline const QString kGenericPortDescription = QStringLiteral("Последовательный порт");

// The ports udev lists now, sorted by device. Empty when udev cannot be asked (no /sys, say).
std::vector<SerialPort> EnumerateSerialPorts();

// How a program looks at the machine's ports: EnumerateSerialPorts, or, in a test, the ports it
// sets up.
using PortScan = std::function<std::vector<SerialPort>()>;

// The stable name among a device's links: the by-id link, else the by-path link, else `device`.
QString StableName(const QString& device, const QStringList& links);

}  // namespace platform::devices
