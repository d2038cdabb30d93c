// The device another program is given for a COM port: never a node the kernel numbers by arrival.
#include <QtTest>

#include "platform/devices/stable_device.h"
#include "tests/support/errors.h"
#include "tests/support/test_env.h"

using platform::devices::PortMapEntry;
using platform::devices::SerialPort;
using platform::devices::StableDeviceOf;

namespace {

// Checks which device name StableDeviceOf gives for a COM number and what it reports when there is
// no lasting one. StableName and NoStableName pass in the map and the ports, so their rows do not
// depend on the machine. The last test leaves the map out, and the function reads it from a
// temporary hive.
const QString kById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
const QString kByPath = QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0");

// Builds the names in the order stable name, node, further links.
SerialPort Adapter(const QString& node, const QString& stable, const QStringList& links) {
  return {node, stable, QStringLiteral("FTDI FT232R"), -1, QStringList{stable, node} + links};
}

const SerialPort kAdapter = Adapter(QStringLiteral("/dev/ttyUSB1"), kById, {kByPath});
// Without udev links the stable name is just the node, which is what makes this adapter fail
// below.
const SerialPort kBareAdapter =
    Adapter(QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyACM0"), {});
// Its stable name is its node too; the built-in index 0, instead of -1, is what sets it apart from
// kBareAdapter.
const SerialPort kUart = {QStringLiteral("/dev/ttyS0"),
                          QStringLiteral("/dev/ttyS0"),
                          platform::devices::kGenericPortDescription,
                          0,
                          {"/dev/ttyS0"}};

}  // namespace

class TestDevicesStableDevice : public QObject {
  Q_OBJECT

 private slots:
  void StableName_data() {
    QTest::addColumn<std::vector<PortMapEntry>>("map");
    QTest::addColumn<QString>("device");
    const std::vector<SerialPort> ports = {kAdapter, kUart};
    QTest::newRow("entered under its by-id name") << std::vector<PortMapEntry>{{kById, 3}} << kById;
    // ttyUSB1 is among the names of kAdapter, so the stable name of that port goes out instead of
    // the name in the map.
    QTest::newRow("entered by hand under its node: the node's by-id name")
        << std::vector<PortMapEntry>{{"/dev/ttyUSB1", 3}} << kById;
    // The by-path name would last as well, but the answer is the port's stable name, whichever of
    // its names the map uses.
    QTest::newRow("entered under its by-path name: by-id still comes first")
        << std::vector<PortMapEntry>{{kByPath, 3}} << kById;
    QTest::newRow("a built-in UART keeps its node")
        << std::vector<PortMapEntry>{{"/dev/ttyS0", 3}} << QStringLiteral("/dev/ttyS0");
    QTest::newRow("a pseudo-terminal as written")
        << std::vector<PortMapEntry>{{"/dev/pts/7", 3}} << QStringLiteral("/dev/pts/7");
    // No port present has this name, so it goes out as written; a by-id name does not depend on
    // the order of arrival.
    QTest::newRow("an adapter unplugged now keeps its stable name")
        << std::vector<PortMapEntry>{{"/dev/serial/by-id/usb-gone", 3}}
        << QStringLiteral("/dev/serial/by-id/usb-gone");
    // The ttyS0 entry is for COM2 and is passed over. Of the two for COM3 the first in the map
    // wins, although the second names a port that is present.
    QTest::newRow("the first of two entries for the port")
        << std::vector<PortMapEntry>{{"/dev/ttyS0", 2}, {"/dev/pts/7", 3}, {kById, 3}}
        << QStringLiteral("/dev/pts/7");
  }
  void StableName() {
    QFETCH(std::vector<PortMapEntry>, map);
    QFETCH(QString, device);
    QCOMPARE(StableDeviceOf(3, map, {kAdapter, kUart}), device);
  }

  void NoStableName_data() {
    QTest::addColumn<int>("com");
    QTest::addColumn<std::vector<PortMapEntry>>("map");
    QTest::addColumn<QString>("message");
    // One map serves all rows and the COM number picks the case: 0 is no choice, 5 has no entry, 2
    // and 3 lead to nodes numbered by arrival.
    const std::vector<PortMapEntry> map = {{kById, 1}, {"/dev/ttyUSB4", 2}, {"/dev/ttyACM0", 3}};
    QTest::newRow("no port chosen")
        << 0 << map << QStringLiteral("Порт модема не выбран: выберите его в окне «Модем»");
    QTest::newRow("no entry for the port")
        << 5 << map
        << QStringLiteral(
               "У порта COM5 нет устройства в карте портов: подключите модем и "
               "выберите его порт в окне «Модем» (карту показывает dial --list-ports)");
    // No port lists ttyUSB4, so there is no better name to offer, and unlike /dev/pts/7 it must
    // not go out as written.
    QTest::newRow("a node numbered by arrival that udev does not list")
        << 2 << map
        << QStringLiteral(
               "У порта COM2 нет постоянного имени устройства: номер /dev/ttyUSB4 ядро "
               "выдаёт в порядке подключения, и после переподключения под ним может "
               "оказаться другое устройство");
    // This node is listed, but its port has no other name.
    QTest::newRow("an adapter without by-id or by-path links")
        << 3 << map
        << QStringLiteral(
               "У порта COM3 нет постоянного имени устройства: номер /dev/ttyACM0 ядро "
               "выдаёт в порядке подключения, и после переподключения под ним может "
               "оказаться другое устройство");
  }
  void NoStableName() {
    QFETCH(int, com);
    QFETCH(std::vector<PortMapEntry>, map);
    QFETCH(QString, message);
    QCOMPARE(test_support::ErrorOf([&] {
               StableDeviceOf(com, map, {kAdapter, kBareAdapter});
             }),
             message);
  }

  // The map is read from the hive as it is now, and the hive is left as it was.
  void ReadsTheMapOfTheHive() {
    const QByteArray hive =
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
        "\"/tmp/modem0\"=\"COM2\"\n";
    test_support::TempHive temp(hive);
    // NoMachinePorts takes the place of a scan, so the ports of the machine running the test
    // cannot change the answer.
    QCOMPARE(StableDeviceOf(2, test_support::NoMachinePorts()), QStringLiteral("/tmp/modem0"));
    QCOMPARE(temp.Read(), hive);
  }
};

QTEST_GUILESS_MAIN(TestDevicesStableDevice)
#include "test_devices_stable_device.moc"
